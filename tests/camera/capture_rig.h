/*
 * Builds a headless app around scripted cameras and drives its camera gallery. A test opens the
 * gallery, pushes a coded frame and samples the picture; sourceOfColour then turns each sampled
 * colour back into the frame pixel it was read from. Stored numbers and files are read through the
 * same rig.
 */
#pragma once
// The camera gallery with scripted cameras: frames whose pixels tell where they came from.
#include "camera/camera_controller.h"
#include "navigation/list_manager.h"
#include "navigation/photo_inbox.h"
#include "navigation/navigation_rig.h"
#include "platform/camera_doubles.h"

#include "state/store_keys.h"

#include <ostream>
#include <string>

namespace tessera::testing {

// Pixel (x, y) of a fixture frame: red and green the low bytes of x and y, blue their
// high parts, so a sample names its source pixel.
inline CameraFrame codedFrame(int w, int h, int rotation = 0) {
    CameraFrame f{w, h, rotation, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = f.rgb.data() + (static_cast<std::size_t>(y) * w + x) * 3;
            p[0] = static_cast<std::uint8_t>(x & 255);
            p[1] = static_cast<std::uint8_t>(y & 255);
            // Pixel (476, 300) becomes red 220, green 44 and blue 1 * 16 + 1 = 17. Each high part
            // has four bits, so coordinates must stay below 4096.
            p[2] = static_cast<std::uint8_t>((x >> 8) * 16 + (y >> 8));
        }
    return f;
}

struct Source {
    int x, y;
    friend bool operator==(Source, Source) = default;
};

inline Source sourceOfColour(Colour c) {
    // Adding a half before truncating recovers the exact byte from its float. Blue 17 then splits
    // into 1 and 1, giving 220 + 256 = 476 and 44 + 256 = 300.
    const int r = static_cast<int>(c.r * 255 + 0.5f), g = static_cast<int>(c.g * 255 + 0.5f),
              b = static_cast<int>(c.b * 255 + 0.5f);
    return {r + (b / 16) * 256, g + (b % 16) * 256};
}

// Lets a failed comparison print coordinates.
inline std::ostream& operator<<(std::ostream& out, Source s) { return out << "(" << s.x << ", " << s.y << ")"; }

inline ScriptedFileChooser chooserWith(bool present) {
    ScriptedFileChooser c;
    c.present = present;
    return c;
}

struct CaptureRig {
    // The cameras and the chooser must be declared before nav: options() hands their addresses to
    // its constructor, and they must outlive it.
    ScriptedCameras cameras;
    ScriptedFileChooser chooser;
    NavigationRig nav;

    explicit CaptureRig(int cameraCount = 1, bool withChooser = false)
        : cameras(withList(cameraCount)), chooser(chooserWith(withChooser)), nav(options()) {}

    // The camera gallery as the home screen opens it.
    void openCameraGallery() {
        nav.startHome();
        GlobalValues::isCameraSelected = true;
        nav.loader().loadAllCameraSprites();
        nav.headless.frame();
    }
    void showFrame(CameraFrame frame) {
        // Needs an open stream. When pictures exist the gallery opens on its list, so
        // startCapturing has to be clicked first.
        cameras.last().push(std::move(frame));
        nav.headless.frame();
    }

    // Looked up on each call, since a scene change can replace the object. The gallery must be on
    // screen.
    CameraController& camera() const { return *nav.shown("Main Camera")->getBehaviour<CameraController>(); }
    ListManager& gallery() const { return *nav.shown("Main Camera")->getBehaviour<ListManager>(); }
    Source sample(int x, int y) const { return sourceOfColour(camera().sampleColour(x, y)); }
    int counter() const { return keys::counter.read(nav.engine.prefs()); }
    bool exists(const std::string& relative) const { return Files::exists(nav.data(relative)); }

  private:
    static ScriptedCameras withList(int count) {
        ScriptedCameras c;
        for (int i = 0; i < count; ++i) c.list.push_back({"camera " + std::to_string(i)});
        return c;
    }
    HeadlessOptions options() {
        HeadlessOptions o;
        o.services.cameras = &cameras;
        o.services.fileChooser = &chooser;
        return o;
    }
};

} // namespace tessera::testing
