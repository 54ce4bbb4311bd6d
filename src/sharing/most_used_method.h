#pragma once
// The store and social links, each picked when it is used: the deep link when the app that
// opens it is installed, else the web form of the same page.
#include "engine/engine.h"
#include "platform/packages.h"

#include <string>

namespace tessera {

// Where the links point. The layouts hand over the run's settings before first use.
struct LinkAddresses {
    std::string storeWebPage = "https://play.google.com/store/apps/details?id="; // the app identifier follows
    std::string socialPageId = "0";
    std::string socialWebPage = "https://www.facebook.com/";
};

class MostUsedMethod {
public:
    static constexpr const char* kFacebookPackage = "com.facebook.katana";
    static constexpr const char* kStorePackage = "com.android.vending";
    static constexpr const char* kOldStorePackage = "com.google.market";

    // The run's one instance, made at first use from `addresses`.
    static MostUsedMethod& Instance();
    static inline LinkAddresses addresses;

    std::string playRateUsLink;
    std::string playRateUsLinkHttp;
    std::string fb;
    std::string facebook;

    // Exact identifiers only: "com.android.vending.beta" is not the store.
    static bool checkPackageAppIsPresent(InstalledPackages& packages, const std::string& package);
    std::string getlikeUsLink(const Engine& engine) const;
    std::string getRateUsLink(const Engine& engine) const;

private:
    explicit MostUsedMethod(const LinkAddresses& links);
};

} // namespace tessera
