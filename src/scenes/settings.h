#pragma once
// Addresses the game opens or asks. Each has a default and can be overridden from the
// environment, so a build for another web site needs no code change.
#include <cstdlib>
#include <string>

namespace tessera::settings {

inline constexpr const char* kPrivacyPolicyUrl = "https://tessera.example/privacy";
inline constexpr const char* kTermsOfUseUrl = "https://tessera.example/terms";
inline constexpr const char* kProbeUrl = "http://www.example.com/";
// The store's web page of an app, ending where the app identifier goes.
inline constexpr const char* kStoreWebPage = "https://play.google.com/store/apps/details?id=";
inline constexpr const char* kSocialPageId = "100000000000000";
inline constexpr const char* kSocialWebPage = "https://www.facebook.com/tessera.example";
inline constexpr const char* kAppIdentifier = "studio.tessera.game";

inline std::string fromEnvironment(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? std::string(value) : std::string(fallback);
}

inline std::string privacyPolicyUrl() { return fromEnvironment("TESSERA_PRIVACY_URL", kPrivacyPolicyUrl); }
inline std::string termsOfUseUrl() { return fromEnvironment("TESSERA_TERMS_URL", kTermsOfUseUrl); }
inline std::string probeUrl() { return fromEnvironment("TESSERA_PROBE_URL", kProbeUrl); }
inline std::string storeWebPage() { return fromEnvironment("TESSERA_STORE_URL", kStoreWebPage); }
inline std::string socialPageId() { return fromEnvironment("TESSERA_SOCIAL_PAGE_ID", kSocialPageId); }
inline std::string socialWebPage() { return fromEnvironment("TESSERA_SOCIAL_URL", kSocialWebPage); }
inline std::string appIdentifier() { return fromEnvironment("TESSERA_APP_ID", kAppIdentifier); }

} // namespace tessera::settings
