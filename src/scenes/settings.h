#pragma once
// Addresses the game opens or asks. Each has a default and can be overridden from the
// environment, so a build for another web site needs no code change.
#include <cstdlib>
#include <string>

namespace tessera::settings {

inline constexpr const char* kPrivacyPolicyUrl = "https://tessera.example/privacy";
inline constexpr const char* kTermsOfUseUrl = "https://tessera.example/terms";
inline constexpr const char* kProbeUrl = "http://www.example.com/";

inline std::string fromEnvironment(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? std::string(value) : std::string(fallback);
}

inline std::string privacyPolicyUrl() { return fromEnvironment("TESSERA_PRIVACY_URL", kPrivacyPolicyUrl); }
inline std::string termsOfUseUrl() { return fromEnvironment("TESSERA_TERMS_URL", kTermsOfUseUrl); }
inline std::string probeUrl() { return fromEnvironment("TESSERA_PROBE_URL", kProbeUrl); }

} // namespace tessera::settings
