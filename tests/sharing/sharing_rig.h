/*
 * Gives a test a running engine whose share services are doubles, plus a pointer to the Sharing
 * that the scene creates. The constructor empties the static handler list, loads the scene and
 * steps one frame before the test body starts.
 */
#pragma once
// A scene with one Sharing on it and the share services scripted.
#include "engine/engine.h"
#include "platform/doubles.h"
#include "sharing/sharing.h"
#include "support/headless.h"

#include <string>

namespace tessera {

struct SharingRig {
    RecordingShareSheet sheet;
    FakePackages packages;
    ScriptedScreenCapture capture;
    FakeSystem system;
    // Declared after the doubles because options() takes their addresses, and so that the engine
    // is destroyed while they still exist.
    Headless headless{options()};
    Engine& engine = headless.engine();
    Sharing* share = nullptr;

    SharingRig() {
        Sharing::AppShared.clear();
        engine.registerScene("Share", [this](Engine& e) { share = &e.createObject("Sharing")->addBehaviour<Sharing>(); });
        engine.loadScene("Share");
        headless.frame();
    }
    ~SharingRig() { Sharing::AppShared.clear(); }

    HeadlessOptions options() {
        HeadlessOptions o;
        o.services.shareSheet = &sheet;
        o.services.packages = &packages;
        o.services.screenCapture = &capture;
        o.services.system = &system;
        return o;
    }
    std::string data(const std::string& name) const { return headless.dataDir() + "/" + name; }
};

} // namespace tessera
