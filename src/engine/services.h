#pragma once
// The platform services a run is given. Any left null is filled with the quiet doubles of
// platform/doubles.h, so tests pass only the ones they script.
#include "platform/analytics.h"
#include "platform/clipboard.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/file_chooser.h"
#include "platform/http.h"
#include "platform/packages.h"
#include "platform/review.h"
#include "platform/screen_capture.h"
#include "platform/share.h"

namespace tessera {

struct Services {
    AudioOutput* audio = nullptr;
    SystemServices* system = nullptr;
    Analytics* analytics = nullptr;
    HttpClient* http = nullptr;
    Permissions* permissions = nullptr;
    ShareSheet* shareSheet = nullptr;
    GallerySaver* gallerySaver = nullptr;
    ReviewFlow* review = nullptr;
    InstalledPackages* packages = nullptr;
    ScreenCapture* screenCapture = nullptr;
    Clipboard* clipboard = nullptr;
    Clock* clock = nullptr;
    Cameras* cameras = nullptr;
    FileChooser* fileChooser = nullptr;
};

} // namespace tessera
