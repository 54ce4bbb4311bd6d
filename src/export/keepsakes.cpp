/*
 * Exports one picture at a time as a timelapse or a colouring sheet, on a worker thread where
 * there are threads. make starts the job, the worker encodes, saves and sets done, and update
 * polls that flag each frame. finish then joins the worker, tells the player the outcome and
 * clears job_, which lets the next export start.
 */
#include "export/keepsakes.h"

#include "base/log.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "export/colouring_sheet.h"
#include "export/timelapse.h"
#include "presentation/toast.h"
#include "sharing/gallery_name.h"
#include "sharing/local_time.h"


namespace tessera {

namespace {

constexpr float kToastSeconds = 2;

} // namespace

bool Keepsakes::make(Kind kind, PictureRecord picture) {
    GallerySaver* saver = engine().services().gallerySaver;
    if (job_ || !saver || !picture.colour) return false;
    job_ = std::make_shared<Job>();
    job_->kind = kind;
    const std::string app = engine().services().system->appInfo().productName;
    // The names are worked out before the worker starts, so the clock and the app info are read on
    // the calling thread.
    const std::string name = galleryFileName(app, localNow(*engine().services().clock), kind == Kind::Timelapse ? ".gif" : ".pdf");
    if (progressPanel) progressPanel->setActive(true);
    // The worker owns its copy of the picture; the job outlives it (see onDestroy).
    auto work = [job = job_.get(), picture = std::move(picture), saver, app, name] {
        const auto bytes = job->kind == Kind::Timelapse ? encodeTimelapse(picture, &job->progress)
                                                         : renderColouringSheet(picture, localePaper());
        if (!bytes.empty()) {
            const GallerySave save = saver->saveImage(bytes, app, name);
            job->saved = save.granted;
            job->path = save.path;
        }
        // Set last, with release order: once update reads it with acquire, saved and path are
        // complete.
        job->done.store(true, std::memory_order_release);
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    work(); // the browser build has no threads: the frame waits for it, and the next finishes it
#else
    job_->worker = std::thread(std::move(work));
#endif
    return true;
}

void Keepsakes::makeFromScreen(Kind kind) {
    if (busy() || !picture) return;
    if (auto record = picture()) make(kind, std::move(*record));
}

float Keepsakes::progress() const { return job_ ? job_->progress.load() : 0; }

void Keepsakes::update(float) {
    if (timelapseButton && finished) timelapseButton->setActive(finished());
    if (!job_) return;
    // A sheet reports no progress, so its bar stands at half until it is done.
    if (progressFill) progressFill->setFillAmount(job_->kind == Kind::Timelapse ? job_->progress.load() : 0.5f);
    if (job_->done.load(std::memory_order_acquire)) finish();
}

void Keepsakes::onDestroy() {
    // Waits for a running export, because the worker still uses the job, and destroying a joinable
    // std::thread ends the program.
    if (job_ && job_->worker.joinable()) job_->worker.join();
}

void Keepsakes::finish() {
    // The worker has already set done, so this wait is short; where the work ran in place there is
    // no thread to join.
    if (job_->worker.joinable()) job_->worker.join();
    const bool timelapse = job_->kind == Kind::Timelapse;
    if (job_->saved) {
        lastSaved_ = job_->path;
        if (Toast::current) Toast::current->Show(timelapse ? "Timelapse saved to Pictures" : "Colouring sheet saved to Pictures", kToastSeconds);
    } else {
        logLine(std::string("export: the ") + (timelapse ? "timelapse" : "colouring sheet") + " could not be saved");
        if (Toast::current) Toast::current->Show("Could not save it", kToastSeconds);
    }
    if (progressPanel) progressPanel->setActive(false);
    job_.reset();
}

} // namespace tessera
