/*
 * Checks the status once and runs the callback at most once, before returning; a refused request
 * does nothing more, and an empty callback would throw when called.
 */
#include "presentation/permission_flow.h"

#include "presentation/music_manager.h"

namespace tessera {

void withPermission(Permissions& permissions, const std::string& permission, const std::function<void()>& granted) {
    switch (permissions.check(permission)) {
    case PermissionStatus::Granted:
        playClick();
        granted();
        break;
    case PermissionStatus::MayAsk:
        if (permissions.request(permission)) granted();
        break;
    case PermissionStatus::Denied: permissions.openAppSettings(); break;
    }
}

} // namespace tessera
