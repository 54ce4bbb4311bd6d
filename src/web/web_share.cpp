/*
 * Passes a picture to the browser's share dialog or downloads it. share() files the handler under
 * a number and starts the dialog; the page's reply comes in through answered(), which only queues
 * it, and deliver() later runs the handler. Where files cannot be shared, the other sheet takes
 * over the whole request, handler included.
 */
#include "web/web_share.h"

#include "base/log.h"
#include "engine/files.h"

#include <emscripten.h>

namespace tessera {
namespace {

// clang-format off
EM_JS(int, pageCanShareFiles, (), {
    if (!navigator.canShare || typeof File === "undefined") return 0;
    return navigator.canShare({files: [new File([""], "picture.png", {type: "image/png"})]}) ? 1 : 0;
});

// Shares the file's bytes (read here, so the page needs no access to the game's files)
// and answers through Module.tesseraShareAnswered(id, shared).
EM_JS(void, pageShare, (int id, const std::uint8_t* bytes, int length, const char* name, const char* subject,
                        const char* text), {
    const file = new File([HEAPU8.slice(bytes, bytes + length)], UTF8ToString(name), {type: "image/png"});
    const answer = (shared) => Module.tesseraShareAnswered(id, shared);
    navigator.share({files: [file], title: UTF8ToString(subject), text: UTF8ToString(text)})
        .then(() => answer(true), () => answer(false));
});

// The click only starts the download, so the object URL is kept for ten seconds before it is
// released.
EM_JS(void, pageDownload, (const std::uint8_t* bytes, int length, const char* name, const char* type), {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: UTF8ToString(type)});
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});
// clang-format on

const char* mediaType(const std::string& name) {
    if (name.ends_with(".gif")) return "image/gif";
    if (name.ends_with(".pdf")) return "application/pdf";
    return "image/png";
}

// "/data/a.png" gives "a.png"; a path without a slash is returned whole.
std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void WebShareSheet::share(const ShareContent& content, ShareResultHandler result) {
    if (!pageCanShareFiles()) return ownSheet_.share(content, std::move(result));
    const std::vector<std::uint8_t> bytes = Files::readAllBytes(content.filePath);
    if (bytes.empty()) {
        // An empty read is answered at once, inside this call, and leaves nothing waiting.
        logLine("share: nothing to share at " + content.filePath);
        if (result) result(ShareResult::NotShared, "");
        return;
    }
    // The handler is stored before the page is asked, so that the answer finds it under its
    // number.
    const int id = next_++;
    waiting_[id] = std::move(result);
    pageShare(id, bytes.data(), static_cast<int>(bytes.size()), baseName(content.filePath).c_str(),
              content.subject.c_str(), content.text.c_str());
}

void WebShareSheet::answered(int id, bool shared) { answers_.emplace_back(id, shared); }

void WebShareSheet::deliver() {
    // The queue is emptied before handlers run, so an answer that arrives meanwhile waits for the
    // next deliver and cannot disturb this loop.
    auto answers = std::move(answers_);
    answers_.clear();
    for (const auto& [id, shared] : answers) {
        auto it = waiting_.find(id);
        // A second answer to the same number finds no handler and is skipped.
        if (it == waiting_.end()) continue;
        // The entry is erased before the call, so the handler may start another share, and isOpen
        // no longer counts this one.
        auto result = std::move(it->second);
        waiting_.erase(it);
        if (result) result(shared ? ShareResult::Shared : ShareResult::NotShared, "");
    }
}

GallerySave WebGallerySaver::saveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                                       const std::string& fileName) {
    if (bytes.empty()) return {};
    // A download has no albums: the album leads the name, as the gallery would show it.
    const std::string name = album.empty() ? fileName : album + " " + fileName;
    // The album goes in front, so the joined name still has the file's ending for mediaType to
    // read.
    pageDownload(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), mediaType(name));
    return {true, "Downloads/" + name};
}

} // namespace tessera
