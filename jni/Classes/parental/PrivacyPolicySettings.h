// Deployment settings of the privacy panel: the page the link opens, the
// same page as printed in the notice, and the support address. Placeholders
// here; a release build sets them with -D definitions, e.g.
// -DSILKORA_PRIVACY_POLICY_URL="\"https://example.com/privacy\"".
#pragma once

#ifndef SILKORA_PRIVACY_POLICY_URL
#define SILKORA_PRIVACY_POLICY_URL "https://www.vorloapps.com/privacy-policy"
#endif
#ifndef SILKORA_PRIVACY_POLICY_PRINTED_ADDRESS
#define SILKORA_PRIVACY_POLICY_PRINTED_ADDRESS "www.vorloapps.com/privacy-policy"
#endif
#ifndef SILKORA_SUPPORT_EMAIL
#define SILKORA_SUPPORT_EMAIL "support@vorloapps.com"
#endif

namespace PrivacyPolicySettings {
constexpr const char* kPolicyUrl = SILKORA_PRIVACY_POLICY_URL;
constexpr const char* kPrintedAddress = SILKORA_PRIVACY_POLICY_PRINTED_ADDRESS;
constexpr const char* kSupportEmail = SILKORA_SUPPORT_EMAIL;
}  // namespace PrivacyPolicySettings
