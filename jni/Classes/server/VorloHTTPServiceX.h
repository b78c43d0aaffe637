// VorloHTTPServiceX: the client of the maker's game implementation service.
// It fetches this game's document (ad placement priorities, promoted games,
// the super cross-promotion switch), reports it to its delegate, keeps the
// last good answer in the cache file and downloads the promoted games' icons.
//
//     VorloHTTPServiceX* service = VorloHTTPServiceX::create(delegate);
//     service->makeGameImplementationCall(key, email, token);
//     // later, on the main thread: delegate->onAdMediationResponse(...),
//     //                            delegate->onCrossPromoResponse(...)
//
// Without a reachable network, or when the answer is unusable, the cached
// document is read instead, and before any cache exists the sample document
// shipped with the app. Part selectors: 0 = whole document, 1 = ad placement
// part, 2 = cross-promotion part.
#pragma once

#include <jansson.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

namespace loom {
class HttpClient;
class HttpRequest;
class HttpResponse;
struct PictureDecodeJob;
}  // namespace loom

class VorloServiceDelegate;

class VorloHTTPServiceX : public loom::Ref {
public:
    static VorloHTTPServiceX* create();
    static VorloHTTPServiceX* create(VorloServiceDelegate* delegate);
    VorloHTTPServiceX();
    explicit VorloHTTPServiceX(VorloServiceDelegate* delegate);
    ~VorloHTTPServiceX() override;

    virtual loom::Dictionary* getAdPlacementDictionay() const;
    virtual void setAdPlacementDictionay(loom::Dictionary* dictionary);
    virtual loom::Array* getCrossPromoList() const;
    virtual void setCrossPromoList(loom::Array* list);
    virtual bool getSuperCrossPromoMode();
    virtual void setSuperCrossPromoMode(bool mode);
    virtual bool init();

    // ---- Request and cache -------------------------------------------------
    void setDelagate(VorloServiceDelegate* delegate);
    VorloServiceDelegate* getDelagate();
    std::string getURL() const;
    void setDevMode(bool devMode);
    bool getIsDevMode() const;

    void makeGameImplementationCall(const std::string& key, const std::string& email,
                                    const std::string& token);
    void getGameImplementationDetails(const std::string& key, const std::string& email,
                                      const std::string& token);
    void onHttpResponseGameImplementation(loom::HttpClient* client, loom::HttpResponse* response);

    // Icon names come from the server: one that could leave the writable
    // directory, hide characters or run past a file name's length is
    // refused and nothing is requested. So is an icon over plain http when
    // the document comes over https.
    void downLoadImageWithParams(const std::string& imageUrl, const std::string& gameName);
    // Checks the answer on the main thread, then decodes and saves the icon
    // on the picture workers; the frame loop collects the outcome.
    void onImageDownLoaded(loom::HttpClient* client, loom::HttpResponse* response);
    // Whether a game name is usable as the base name of its icon file.
    static bool isSafeIconName(const std::string& gameName);
    static constexpr std::size_t kMaxIconNameBytes = 255;
    // Whether an icon at this URL may be fetched for a document from getURL().
    bool isAllowedIconUrl(const std::string& imageUrl) const;
    // Icons handed to the picture workers whose outcome is not logged yet,
    // over every service.
    static std::size_t iconsInProgress();
    // Main thread (each frame while icons are pending): logs and forgets
    // the icons the workers have finished.
    void collectFinishedIcons();

    // ---- Document ----------------------------------------------------------
    int parseResponseFromFile(const std::optional<std::string>& text, int selector);
    void getGameImplementationFromFile(int selector);
    int parseAdPlacementPriorities(json_t* placements, bool fromCache);
    int parseCrossPromo(json_t* crossPromo, bool fromCache);
    static loom::Array* sortPriorities(loom::Array* games);
    void sendCrossromoDelegate(loom::Array* games);
    void sendResponseCallBacksInCaseOfFailure(int selector);

    // ---- State -------------------------------------------------------------
    bool devMode = false;
    std::string developmentBaseUrl;
    std::string productionBaseUrl;

private:
    void applyCrossPromoMode(const json_t* root);

    VorloServiceDelegate* delegate_ = nullptr;  // not owned
    loom::Dictionary* adPlacements_ = nullptr;  // owned
    loom::Array* crossPromoList_ = nullptr;     // owned
    bool superCrossPromoMode_ = false;
    std::vector<std::shared_ptr<loom::PictureDecodeJob>> pendingIcons_;
    // Icon requests run side by side, so of two for the same name the one
    // asked for last is kept, whichever answers last.
    unsigned iconRequests_ = 0;
    std::map<const loom::HttpRequest*, unsigned> iconRequestNumbers_;
    std::map<std::string, unsigned> latestIconRequest_;
};
