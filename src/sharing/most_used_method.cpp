/*
 * Chooses between deep links and web pages by asking at each call which packages are installed, so
 * an app installed during the run is noticed. The link texts themselves are fixed when Instance()
 * first runs; later changes to addresses have no effect.
 */
#include "sharing/most_used_method.h"

namespace tessera {

MostUsedMethod::MostUsedMethod(const LinkAddresses& links)
    : playRateUsLink("market://details?id="), playRateUsLinkHttp(links.storeWebPage),
      fb("fb://page/" + links.socialPageId), facebook(links.socialWebPage) {}

MostUsedMethod& MostUsedMethod::Instance() {
    static MostUsedMethod instance(addresses);
    return instance;
}

bool MostUsedMethod::checkPackageAppIsPresent(InstalledPackages& packages, const std::string& package) {
    return packages.isInstalled(package);
}

std::string MostUsedMethod::getlikeUsLink(const Engine& engine) const {
    return checkPackageAppIsPresent(*engine.services().packages, kFacebookPackage) ? fb : facebook;
}

std::string MostUsedMethod::getRateUsLink(const Engine& engine) const {
    InstalledPackages& packages = *engine.services().packages;
    const bool store = checkPackageAppIsPresent(packages, kStorePackage) ||
                       checkPackageAppIsPresent(packages, kOldStorePackage);
    return (store ? playRateUsLink : playRateUsLinkHttp) + engine.appInfo().identifier;
}

} // namespace tessera
