// Build settings of the server configuration client: the service's base URLs
// (scheme, host, optional port, no trailing separator). The defaults sit in
// the reserved ".invalid" domain, so an unconfigured build never reaches out.
#pragma once

#ifndef SILKORA_GRP_DEVELOPMENT_BASE_URL
#define SILKORA_GRP_DEVELOPMENT_BASE_URL "https://grp-dev.vorloapps.invalid"
#endif
#ifndef SILKORA_GRP_PRODUCTION_BASE_URL
#define SILKORA_GRP_PRODUCTION_BASE_URL "https://grp.vorloapps.invalid"
#endif

namespace ServerSettings {
constexpr const char* kDevelopmentBaseUrl = SILKORA_GRP_DEVELOPMENT_BASE_URL;
constexpr const char* kProductionBaseUrl = SILKORA_GRP_PRODUCTION_BASE_URL;
// A document (or cache file) larger than this is not read: it falls back
// like a corrupt one. Real documents are a few kilobytes.
constexpr unsigned long kMaxDocumentBytes = 1ul << 20;
// More promoted games than this fail the cross-promotion part: each one
// starts an icon download, and the list is sorted by repeated passes.
constexpr unsigned long kMaxPromotedGames = 100;
}  // namespace ServerSettings
