// Account identifiers of the analytics, ad network and configuration
// services. Placeholders here; a release build sets the real values with
// -D definitions (e.g. -DSILKORA_ANALYTICS_PROPERTY_ID="\"UA-12345678-01\"").
#pragma once

#ifndef SILKORA_ANALYTICS_PROPERTY_ID
#define SILKORA_ANALYTICS_PROPERTY_ID "UA-00000000-00"
#endif
#ifndef SILKORA_CHARTBOOST_APP_ID
#define SILKORA_CHARTBOOST_APP_ID "000000000000000000000000"
#endif
#ifndef SILKORA_CHARTBOOST_APP_SIGNATURE
#define SILKORA_CHARTBOOST_APP_SIGNATURE "0000000000000000000000000000000000000000"
#endif
#ifndef SILKORA_HEYZAP_PUBLISHER_ID
#define SILKORA_HEYZAP_PUBLISHER_ID 100000000
#endif
#ifndef SILKORA_ADMOB_AD_UNIT_ID
#define SILKORA_ADMOB_AD_UNIT_ID "000000000000000"
#endif
#ifndef SILKORA_LEADBOLT_BANNER_SECTION_ID
#define SILKORA_LEADBOLT_BANNER_SECTION_ID "100000001"
#endif
#ifndef SILKORA_LEADBOLT_NOTIFICATION_SECTION_ID
#define SILKORA_LEADBOLT_NOTIFICATION_SECTION_ID "100000002"
#endif
#ifndef SILKORA_LEADBOLT_APPWALL_SECTION_ID
#define SILKORA_LEADBOLT_APPWALL_SECTION_ID "100000003"
#endif
#ifndef SILKORA_INMOBI_APP_ID
#define SILKORA_INMOBI_APP_ID "00000000000000000000000000000000"
#endif
#ifndef SILKORA_INMOBI_BANNER_SLOT_LARGE
#define SILKORA_INMOBI_BANNER_SLOT_LARGE 100000011
#endif
#ifndef SILKORA_INMOBI_BANNER_SLOT_MEDIUM
#define SILKORA_INMOBI_BANNER_SLOT_MEDIUM 100000012
#endif
#ifndef SILKORA_INMOBI_BANNER_SLOT_SMALL
#define SILKORA_INMOBI_BANNER_SLOT_SMALL 100000013
#endif
#ifndef SILKORA_INMOBI_INTERSTITIAL_SLOT
#define SILKORA_INMOBI_INTERSTITIAL_SLOT 100000014
#endif
#ifndef SILKORA_PLAYHAVEN_TOKEN
#define SILKORA_PLAYHAVEN_TOKEN "00000000000000000000000000000000"
#endif
#ifndef SILKORA_PLAYHAVEN_SECRET
#define SILKORA_PLAYHAVEN_SECRET "00000000000000000000000000000000"
#endif
#ifndef SILKORA_ADCOLONY_APP_ID
#define SILKORA_ADCOLONY_APP_ID "app000000000000"
#endif
#ifndef SILKORA_VUNGLE_APP_ID
#define SILKORA_VUNGLE_APP_ID "0000000000000000"
#endif
#ifndef SILKORA_GAME_IMPLEMENTATION_KEY
#define SILKORA_GAME_IMPLEMENTATION_KEY "00000000-0000-0000-0000-000000000000"
#endif

namespace AccountSettings {
constexpr const char* kAnalyticsPropertyId = SILKORA_ANALYTICS_PROPERTY_ID;      // "UA-" 8 digits "-" 2 digits
constexpr const char* kChartboostAppId = SILKORA_CHARTBOOST_APP_ID;              // 24 hex digits
constexpr const char* kChartboostAppSignature = SILKORA_CHARTBOOST_APP_SIGNATURE;  // 40 hex digits
constexpr int kHeyzapPublisherId = SILKORA_HEYZAP_PUBLISHER_ID;                  // 9 digits
constexpr const char* kAdMobBannerUnitId = SILKORA_ADMOB_AD_UNIT_ID;                 // 15 hex digits
constexpr const char* kLeadboltBannerSectionId = SILKORA_LEADBOLT_BANNER_SECTION_ID;              // 9 digits
constexpr const char* kLeadboltNotificationSectionId = SILKORA_LEADBOLT_NOTIFICATION_SECTION_ID;  // 9 digits
constexpr const char* kLeadboltAppWallSectionId = SILKORA_LEADBOLT_APPWALL_SECTION_ID;            // 9 digits
constexpr const char* kInMobiAppId = SILKORA_INMOBI_APP_ID;                      // 32 hex digits
constexpr long kInMobiBannerSlotLarge = SILKORA_INMOBI_BANNER_SLOT_LARGE;        // frame height >= 720
constexpr long kInMobiBannerSlotMedium = SILKORA_INMOBI_BANNER_SLOT_MEDIUM;      // 468 to 719
constexpr long kInMobiBannerSlotSmall = SILKORA_INMOBI_BANNER_SLOT_SMALL;        // 320 to 467
constexpr long kInMobiInterstitialSlot = SILKORA_INMOBI_INTERSTITIAL_SLOT;       // 9 digits
constexpr const char* kPlayHavenToken = SILKORA_PLAYHAVEN_TOKEN;                 // 32 hex digits
constexpr const char* kPlayHavenSecret = SILKORA_PLAYHAVEN_SECRET;               // 32 hex digits
constexpr const char* kAdColonyAppId = SILKORA_ADCOLONY_APP_ID;                  // 15 characters
constexpr const char* kVungleAppId = SILKORA_VUNGLE_APP_ID;                      // 16 characters
constexpr const char* kGameImplementationKey = SILKORA_GAME_IMPLEMENTATION_KEY;  // UUID, 36 characters
}  // namespace AccountSettings
