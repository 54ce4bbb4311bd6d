/*
 * Implements the platform interfaces in memory, with the scripted answers in public fields. Logs
 * and counters only grow here, so a test that reuses a double sees the earlier calls too. The
 * share sheet, screen capture and review flow can hold callbacks until the test releases them;
 * each takes them out of its member before running them, so a callback may ask again without
 * disturbing the round in progress. Video state lives in records shared by the player and the
 * system double.
 */
#pragma once
// Quiet, scriptable stand-ins for every platform service. A run without a device gets
// these; tests script their answers and read back what the game asked for.
#include "platform/analytics.h"
#include "platform/clipboard.h"
#include "platform/camera_doubles.h"
#include "platform/clock_double.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/packages.h"
#include "platform/review.h"
#include "platform/screen_capture.h"
#include "platform/share.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tessera {

// --- sound out: nothing is heard, every request is kept.
struct AudioEvent {
    enum class Kind { Play, Stop, SetMuted, Release };
    Kind kind;
    std::uint64_t id = 0;
    std::string clip;   // Play only
    bool loop = false;
    float volume = 1;
    bool muted = false;  // Play and SetMuted
};

class QuietAudioOutput final : public AudioOutput {
public:
    std::vector<AudioEvent> events;

    void play(std::uint64_t id, const AudioClip& clip, bool loop, float volume, bool muted) override {
        events.push_back({AudioEvent::Kind::Play, id, clip.name, loop, volume, muted});
    }
    // Fields left out keep their defaults, so a Stop or Release event carries only its kind and
    // id; its clip is empty and its volume 1.
    void stop(std::uint64_t id) override { events.push_back({AudioEvent::Kind::Stop, id}); }
    void setMuted(std::uint64_t id, bool muted) override {
        events.push_back({AudioEvent::Kind::SetMuted, id, {}, false, 1, muted});
    }
    void release(std::uint64_t id) override { events.push_back({AudioEvent::Kind::Release, id}); }

    int count(AudioEvent::Kind kind) const {
        int n = 0;
        for (auto& e : events) n += e.kind == kind;
        return n;
    }
};

// --- video: what one player was asked to do. Kept by the system double, so it outlives the player.
struct VideoRecord {
    std::string clip;
    int plays = 0;
    int stops = 0;
    bool playing = false;
    double time = 0;
};

class FakeVideoPlayer final : public VideoPlayer {
public:
    explicit FakeVideoPlayer(std::shared_ptr<VideoRecord> record) : record_(std::move(record)) {}
    void play() override {
        ++record_->plays;
        record_->playing = true;
    }
    void stop() override { // stopping rewinds, as the device's player does
        ++record_->stops;
        record_->playing = false;
        record_->time = 0;
    }
    bool isPlaying() const override { return record_->playing; }
    double time() const override { return record_->time; }
    // Time moves only between play and stop, and nothing here ends a clip: play, then advance 0.5
    // twice, reads 1.0 and still playing until stop sets it back to 0. A second play without a
    // stop keeps the time.
    void advance(double seconds) override {
        if (record_->playing) record_->time += seconds;
    }
    TextureRef frame() const override { return nullptr; }

private:
    std::shared_ptr<VideoRecord> record_;
};

class FakeSystem final : public SystemServices {
public:
    AppInfo info;
    std::vector<std::string> openedUrls;
    std::vector<std::shared_ptr<VideoRecord>> videos; // one per player made, in order

    AppInfo appInfo() const override { return info; }
    void openURL(const std::string& url) override { openedUrls.push_back(url); }
    std::unique_ptr<VideoPlayer> createVideoPlayer(const std::string& clip) override {
        auto record = std::make_shared<VideoRecord>();
        record->clip = clip;
        videos.push_back(record);
        return std::make_unique<FakeVideoPlayer>(record);
    }
};

// --- analytics
struct AnalyticsEvent {
    std::string text;
    std::optional<float> value;
};

class RecordingAnalytics final : public Analytics {
public:
    int initializeCount = 0;
    std::vector<AnalyticsEvent> events;

    void initialize() override { ++initializeCount; }
    // The default for value belongs to the base declaration, so a call on this type directly must
    // pass both arguments.
    void designEvent(const std::string& text, std::optional<float> value) override { events.push_back({text, value}); }
};

// --- HTTP: an answer per address, else the default (by default: no connection).
class ScriptedHttp final : public HttpClient {
public:
    std::map<std::string, HttpResponse> answers;
    HttpResponse defaultAnswer;
    std::vector<std::string> requested;

    // Logs the address before the lookup, so unlisted ones are kept too. The match is on the whole
    // string: a different query part falls through to defaultAnswer.
    HttpResponse get(const std::string& url) override {
        requested.push_back(url);
        auto it = answers.find(url);
        return it == answers.end() ? defaultAnswer : it->second;
    }
};

// --- runtime permissions
class ScriptedPermissions final : public Permissions {
public:
    std::map<std::string, PermissionStatus> status;          // unlisted: MayAsk
    std::map<std::string, bool> answers;                     // the player's answer; unlisted: grant
    std::vector<std::string> checked;
    std::vector<std::string> requested;
    int settingsOpened = 0;

    PermissionStatus check(const std::string& permission) override {
        checked.push_back(permission);
        auto it = status.find(permission);
        return it == status.end() ? PermissionStatus::MayAsk : it->second;
    }
    // Writes the outcome back to status, so a later check agrees with it: an unlisted permission
    // checks as MayAsk, is granted by request, then checks as Granted. answers decides even when
    // status already holds Denied.
    bool request(const std::string& permission) override {
        requested.push_back(permission);
        auto it = answers.find(permission);
        const bool granted = it == answers.end() || it->second;
        status[permission] = granted ? PermissionStatus::Granted : PermissionStatus::Denied;
        return granted;
    }
    void openAppSettings() override { ++settingsOpened; }
};

// --- share sheet: answers at once, or holds the answers until finishPending().
class RecordingShareSheet final : public ShareSheet {
public:
    ShareResult answer = ShareResult::Shared;  // what the player does with the sheet
    std::string target;                        // the app the player shared to
    bool answerAtOnce = true;
    std::vector<ShareContent> shares;

    // With answerAtOnce the handler runs before share returns. Otherwise it is held, even when
    // empty, so isOpen still reports the sheet, and finishPending supplies the result in place of
    // answer.
    void share(const ShareContent& content, ShareResultHandler result) override {
        shares.push_back(content);
        if (answerAtOnce) {
            if (result) result(answer, target);
        } else {
            pending_.push_back(std::move(result));
        }
    }
    bool isOpen() const override { return !pending_.empty(); }
    void finishPending(ShareResult result) {
        // Every held share gets the same result and the current target. A share held during a
        // handler goes into the emptied pending_ and waits for the next finishPending.
        auto waiting = std::move(pending_);
        pending_.clear();
        for (auto& done : waiting)
            if (done) done(result, target);
    }

private:
    std::vector<ShareResultHandler> pending_;
};

struct SavedImage {
    std::vector<std::uint8_t> png;
    std::string album, fileName;
};

class RecordingGallerySaver final : public GallerySaver {
public:
    bool answer = true; // false: the write failed, or the permission did not hold
    std::vector<SavedImage> saved;

    // Copies the bytes, since a span does not own them, and logs before looking at answer, so
    // saved holds failed attempts as well. Album Art and file a.png give the path Art/a.png.
    GallerySave saveImage(std::span<const std::uint8_t> png, const std::string& album,
                          const std::string& fileName) override {
        saved.push_back({{png.begin(), png.end()}, album, fileName});
        if (!answer) return {};
        return {true, album + "/" + fileName};
    }
};

// --- screen capture: requests wait until the test hands over a frame.
class ScriptedScreenCapture final : public ScreenCapture {
public:
    void captureFrame(std::function<void(TextureRef)> done) override { pending_.push_back(std::move(done)); }
    int pending() const { return static_cast<int>(pending_.size()); }
    // One frame answers every waiting request; nullptr plays a screen that could not be read.
    // Requests made by a callback wait for the next deliver.
    void deliver(const TextureRef& frame) {
        auto waiting = std::move(pending_);
        pending_.clear();
        for (auto& done : waiting) done(frame);
    }

private:
    std::vector<std::function<void(TextureRef)>> pending_;
};

// --- clipboard: kept in memory.
class MemoryClipboard final : public Clipboard {
public:
    std::string held;
    std::vector<std::uint8_t> image;
    bool imageTool = true; // is there a way to put a picture on the clipboard
    bool works = true;

    // A refusal leaves the earlier text in place. Text and picture are held apart, so setting one
    // does not clear the other.
    bool setText(const std::string& t) override {
        if (works) held = t;
        return works;
    }
    std::string text() override { return held; }
    bool canCopyImage() const override { return imageTool; }
    bool setImagePng(std::span<const std::uint8_t> png) override {
        // canCopyImage looks only at imageTool, so imageTool true with works false acts out an
        // offered copy that fails.
        if (!works || !imageTool) return false;
        image.assign(png.begin(), png.end());
        return true;
    }
};

class ScriptedReview final : public ReviewFlow {
public:
    int requestError = 0;  // what the store answers to each step
    int launchError = 0;
    bool answerAtOnce = true;
    int requests = 0, launches = 0;

    void requestReviewFlow(Done done) override {
        ++requests;
        answer(std::move(done), requestError);
    }
    void launchReviewFlow(Done done) override {
        ++launches;
        answer(std::move(done), launchError);
    }
    bool waiting() const { return static_cast<bool>(pending_); }
    // The slot is emptied before the call: when the request's callback launches the flow, a held
    // launch lands in pending_ and needs a second finishPending. Clearing the slot afterwards
    // would drop that launch.
    void finishPending() {
        auto done = std::exchange(pending_, {});
        if (done) done(pendingError_);
    }

private:
    void answer(Done done, int error) {
        if (answerAtOnce) {
            if (done) done(error);
            return;
        }
        // The error is fixed when the step is asked for, so changing requestError later does not
        // alter a held answer. There is one slot: a newer held step replaces the one waiting.
        pending_ = std::move(done);
        pendingError_ = error;
    }
    Done pending_;
    int pendingError_ = 0;
};

class FakePackages final : public InstalledPackages {
public:
    std::set<std::string> installed;
    std::vector<std::string> asked;

    // asked keeps repeats and misses too, in call order.
    bool isInstalled(const std::string& packageId) override {
        asked.push_back(packageId);
        return installed.count(packageId) > 0;
    }
};

} // namespace tessera
