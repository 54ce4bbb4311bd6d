#pragma once
// The list of installed apps, for picking a deep link or its web form.
#include <string>

namespace tessera {

class InstalledPackages {
public:
    virtual ~InstalledPackages() = default;
    virtual bool isInstalled(const std::string& packageId) = 0;
};

} // namespace tessera
