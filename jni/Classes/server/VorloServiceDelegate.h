// VorloServiceDelegate: where the server configuration client reports what it
// read, from the network answer, the cache file or the sample document.
//
//     class Game : public loom::Ref, public VorloServiceDelegate {
//         void onCrossPromoResponse(loom::Array* games, bool superMode) override;
//         void onAdMediationResponse(loom::Dictionary* placements) override;
//     };
//
// Each requested part is reported once per document read: the parsed result,
// or a failure (an empty promoted-game list, a null placement dictionary).
#pragma once

namespace loom {
class Array;
class Dictionary;
}  // namespace loom

class VorloServiceDelegate {
public:
    virtual ~VorloServiceDelegate() = default;

    // games: loom::Array of CrossPromo, ascending by priority (possibly empty).
    virtual void onCrossPromoResponse(loom::Array* games, bool superCrossPromoMode) = 0;
    // placements: tag -> loom::Array of NetworkAdObj in document order, or
    // null when the ad placement part failed.
    virtual void onAdMediationResponse(loom::Dictionary* placements) = 0;
};
