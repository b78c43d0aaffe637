/*
 * Fetches the game's configuration document over HTTP, splits it into an ad part and a promotion
 * part, and hands each to the delegate. A network answer is parsed first; a part that fails is
 * read from the cached file instead, and a failure there goes to the delegate, so the fallback
 * cannot loop. The body is saved only after both network parts succeed, so a fallback during
 * parsing still reads the previous cache. Parsing promotions also starts icon downloads, whose
 * answers are checked on the main thread, decoded and written by picture workers, and collected by
 * a scheduled update.
 */
#include "server/VorloHTTPServiceX.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "ads/NetworkAdObj.h"
#include "engine/base/Log.h"
#include "engine/base/OutsideText.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/render/PictureDecoder.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/Image.h"
#include "host/VorloReachabilityX.h"
#include "server/CrossPromo.h"
#include "server/FileOperation.h"
#include "server/GameImplementationJson.h"
#include "server/PromotedIcon.h"
#include "server/ServerSettings.h"
#include "server/VorloServiceDelegate.h"

namespace {

const char* const kGameImplementationTag = "gameImplementationAPI";
constexpr int kConnectTimeoutSeconds = 60;
constexpr int kSelectorAll = 0;
constexpr int kSelectorAds = 1;
constexpr int kSelectorCrossPromo = 2;

using Json = GameImplementationJson;

std::size_t gIconsInProgress = 0;  // main thread only

// Names, URLs and paths built from the server's text pass through here on their way to the log.
std::string shown(const std::string& text) { return loom::OutsideText::forLog(text); }

// Needs both a completed transfer and a 2xx status: 204 passes, 304 and 404 do not. The response
// is dereferenced at once, so callers test for null first.
bool isAnswer(const loom::HttpResponse* response) {
    const int code = response->getResponseCode();
    return response->isSucceed() && code >= 200 && code <= 299;
}

}  // namespace

// ------------------------------------------------------------------ Creation

VorloHTTPServiceX* VorloHTTPServiceX::create() {
    VorloHTTPServiceX* service = new VorloHTTPServiceX();
    return loom::finishCreate(service, service->init());
}

VorloHTTPServiceX* VorloHTTPServiceX::create(VorloServiceDelegate* delegate) {
    VorloHTTPServiceX* service = create();
    // create() can yield null, so the delegate is set only on a service that exists.
    if (service) service->setDelagate(delegate);
    return service;
}

VorloHTTPServiceX::VorloHTTPServiceX()
    : developmentBaseUrl(ServerSettings::kDevelopmentBaseUrl),
      productionBaseUrl(ServerSettings::kProductionBaseUrl) {
    // Both containers exist from construction on, so a parse can store into the dictionary without
    // creating it first. Each is held by a reference of its own, which the destructor gives back.
    loom::assignRetained(adPlacements_, loom::Dictionary::create());
    loom::assignRetained(crossPromoList_, loom::Array::create());
}

VorloHTTPServiceX::VorloHTTPServiceX(VorloServiceDelegate* delegate) : VorloHTTPServiceX() {
    setDelagate(delegate);
}

VorloHTTPServiceX::~VorloHTTPServiceX() {
    // The scheduled update runs a lambda that captures this object by raw pointer. It has to be
    // gone before the members it uses are destroyed.
    loom::Director::sharedDirector()->scheduler()->unscheduleUpdate(this);
    // The workers finish what they hold; nobody is left to log it.
    gIconsInProgress -= pendingIcons_.size();
    loom::releaseAndClear(adPlacements_);
    loom::releaseAndClear(crossPromoList_);
}

bool VorloHTTPServiceX::init() { return true; }

loom::Dictionary* VorloHTTPServiceX::getAdPlacementDictionay() const { return adPlacements_; }
void VorloHTTPServiceX::setAdPlacementDictionay(loom::Dictionary* dictionary) {
    loom::assignRetained(adPlacements_, dictionary);
}
loom::Array* VorloHTTPServiceX::getCrossPromoList() const { return crossPromoList_; }
void VorloHTTPServiceX::setCrossPromoList(loom::Array* list) { loom::assignRetained(crossPromoList_, list); }
bool VorloHTTPServiceX::getSuperCrossPromoMode() { return superCrossPromoMode_; }
void VorloHTTPServiceX::setSuperCrossPromoMode(bool mode) { superCrossPromoMode_ = mode; }

// A null argument is only logged and leaves the earlier delegate in place, so passing null does
// not detach it. The pointer is not owned: the delegate has to stay alive for as long as this
// service may report to it.
void VorloHTTPServiceX::setDelagate(VorloServiceDelegate* delegate) {
    if (delegate) {
        delegate_ = delegate;
        loom::log("SDK::TEST::delegate is fine");
    } else {
        loom::log("SDK::TEST::delegate not fine");
    }
}

VorloServiceDelegate* VorloHTTPServiceX::getDelagate() {
    loom::log(delegate_ ? "SDK::TEST::delegate is fine and returtning" : "SDK::TEST::Null delegate returning");
    return delegate_;
}

// Chosen anew on each call, so a change of devMode affects the next request and the next icon
// check, not a request already sent.
std::string VorloHTTPServiceX::getURL() const { return devMode ? developmentBaseUrl : productionBaseUrl; }
void VorloHTTPServiceX::setDevMode(bool mode) { devMode = mode; }
bool VorloHTTPServiceX::getIsDevMode() const { return devMode; }

// ------------------------------------------------------------------ Request

void VorloHTTPServiceX::makeGameImplementationCall(const std::string& key, const std::string& email,
                                                   const std::string& token) {
    // Only status 2 leads to a request. With any other value the whole cached document is read and
    // reported before this call returns, so the delegate may be called synchronously.
    if (VorloReachabilityX::ReturnNetworkStatus() == 2) {
        getGameImplementationDetails(key, email, token);
    } else {
        getGameImplementationFromFile(kSelectorAll);
    }
}

// The e-mail address is accepted but not sent. A non-empty token selects the signed-in form, with
// token and key in headers; without one the key is the last path segment, so key "abc" requests
// /rest/game/impl/abc under the base URL.
void VorloHTTPServiceX::getGameImplementationDetails(const std::string& key, const std::string& /*email*/,
                                                     const std::string& token) {
    // The key, the token and the e-mail address stay out of the log; the
    // HTTP client does not log URLs or headers either.
    loom::HttpRequest* request = loom::HttpRequest::create();
    request->setRequestType(loom::HttpRequest::Type::GET);
    if (!token.empty()) {
        loom::log("SDK::Game Center Singned In ");
        request->setUrl(getURL() + "/rest/game/impl");
        request->setHeaders({"Authorization:" + token, "GIK:" + key});
    } else {
        loom::log("SDK::User not signed in");
        request->setUrl(getURL() + "/rest/game/impl/" + key);
    }
    request->setTag(kGameImplementationTag);
    request->setResponseCallback(this, loom_httpresponse_selector(VorloHTTPServiceX::onHttpResponseGameImplementation));
    // Set on the shared client rather than on this request.
    loom::HttpClient::shared()->setTimeoutForConnect(kConnectTimeoutSeconds);
    loom::HttpClient::shared()->send(request);
}

// A missing response, a refused status and an unreadable body each replace the whole answer with
// the cached document. Once the root is readable, the two parts succeed or fall back separately.
void VorloHTTPServiceX::onHttpResponseGameImplementation(loom::HttpClient* /*client*/,
                                                         loom::HttpResponse* response) {
    loom::log("SDK::Http Response Game Implementation");
    if (!response) {
        getGameImplementationFromFile(kSelectorAll);
        return;
    }
    // Only a 2xx answer is one: an error page (whatever its body) leaves the
    // cache as it is and the cached document stands in.
    if (!isAnswer(response)) {
        loom::log("SDK::Http Response refused: status %d", response->getResponseCode());
        getGameImplementationFromFile(kSelectorAll);
        return;
    }
    const std::vector<char>* data = response->getResponseData();
    // Copied by length, so the text needs no terminating NUL in the response data.
    const std::string body(data->begin(), data->end());

    std::string error;
    json_t* root = Json::readRoot(body, &error);
    if (!root) {
        getGameImplementationFromFile(kSelectorAll);
        std::fputs(error.c_str(), stderr);
        return;
    }

    // Comes before the parts because the promotion report passes the stored mode along with the
    // list.
    applyCrossPromoMode(root);

    loom::log("SDK::ADMEDIATION PARSING");
    bool adsOk = false;
    json_t* placements = json_object_get(root, "adPlacementPriorities");
    if (json_is_array(placements)) {
        // No fallback is needed here when parsing returns 0: with false as its second argument the
        // parser has already read the ad part from the cache. Only a missing or non-array member
        // is handled in the branch below.
        adsOk = parseAdPlacementPriorities(placements, false) == 1;
    } else {
        loom::log("SDK::adPlacementPriorities data not find");
        std::fputs("error: Ad Placement Priorities is not a valid JSON Array\n", stderr);
        getGameImplementationFromFile(kSelectorAds);
    }

    loom::log("SDK::CROSS PROMO PARSING");
    bool crossPromoOk = false;
    json_t* crossPromo = json_object_get(root, "crossPromo");
    if (json_is_object(crossPromo)) {
        crossPromoOk = parseCrossPromo(crossPromo, false) == 1;
    } else {
        getGameImplementationFromFile(kSelectorCrossPromo);
    }
    // The members fetched from root are borrowed references in jansson, so root is released only
    // after both parts have been parsed.
    json_decref(root);

    // Only a wholly sound answer replaces the cache.
    if (adsOk && crossPromoOk) {
        loom::log("SDK::Saving Server Response : %s", shown(Json::maskedForLog(body)).c_str());
        // The body is stored as received; the masked copy is only for the log. If just one part
        // was sound, the old cache stays whole rather than being mixed with the new document.
        FileOperation::saveToFile(body);
    }
}

// ------------------------------------------------------------------ Icons

bool VorloHTTPServiceX::isSafeIconName(const std::string& gameName) {
    // The name becomes a file name in the writable directory: it must stay a
    // single path component there, within a file name's length.
    if (gameName.empty() || gameName.size() > kMaxIconNameBytes) return false;
    if (gameName.find_first_of("/\\") != std::string::npos) return false;
    // Refuses two dots anywhere, not just as a whole name, so "Game..2" is turned down while
    // "Game.2" passes this test.
    if (gameName.find("..") != std::string::npos) return false;
    // Control characters (a newline, a tab, a NUL, U+0085), bidi controls
    // (U+202E) and broken UTF-8 have no place in a file name.
    return !loom::OutsideText::hasHiddenCharacters(gameName);
}

bool VorloHTTPServiceX::isAllowedIconUrl(const std::string& imageUrl) const {
    // A document that came over https does not let its pictures come over
    // plain http, where anyone on the way could replace them. (Schemes other
    // than http and https are the HTTP client's to refuse.)
    loom::HttpUrl document, icon;
    const bool secureDocument = loom::HttpUrl::parse(getURL(), document) && document.scheme() == "https";
    // For an https document, an icon URL that does not parse is refused too, because parsing has
    // to succeed before the scheme is compared.
    return !secureDocument || (loom::HttpUrl::parse(imageUrl, icon) && icon.scheme() == "https");
}

// Both checks come before the request is created, so a refused icon costs no traffic. The name
// travels as the request's tag, which is how onImageDownLoaded knows which file the answer belongs
// to.
void VorloHTTPServiceX::downLoadImageWithParams(const std::string& imageUrl, const std::string& gameName) {
    loom::log("gameName == %s", shown(gameName).c_str());
    if (!isSafeIconName(gameName)) {
        loom::log("SDK::Icon name refused: %s", shown(gameName).c_str());
        return;
    }
    if (!isAllowedIconUrl(imageUrl)) {
        loom::log("SDK::Icon %s refused: not https like its document: %s", shown(gameName).c_str(),
                  shown(imageUrl).c_str());
        return;
    }
    loom::HttpRequest* request = loom::HttpRequest::create();
    request->setRequestType(loom::HttpRequest::Type::GET);
    request->setUrl(imageUrl);
    request->setTag(gameName);
    request->setResponseCallback(this, loom_httpresponse_selector(VorloHTTPServiceX::onImageDownLoaded));
    // Numbers start at 1, which leaves 0 to mean that no number was found. Two requests for one
    // name might get 1 and 2; the name then maps to 2, and the answer to request 1 is dropped
    // whenever it arrives.
    iconRequestNumbers_[request] = ++iconRequests_;
    latestIconRequest_[gameName] = iconRequests_;
    loom::HttpClient::shared()->send(request);
}

namespace {

// Worker thread: the decoded icon goes to a file beside its place, renamed
// over it once whole, so a reader never sees half an icon. Whatever was
// planted at the partial name (a link) is removed first, never written through.
bool saveIcon(loom::PictureDecodeJob& job) {
    const std::string& path = job.path;
    const std::string partial = path + ".part";
    // The descriptor is closed straight away because the PNG writer opens the file by its path.
    const int fd = loom::FileUtils::createOwnFile(partial);
    if (fd < 0) return false;
    ::close(fd);
    // The rename runs only after a successful write. Both names lie in the same directory, so the
    // old icon is replaced in one step and stays untouched if writing fails.
    const bool saved = job.image.saveToPNG(partial, false) && std::rename(partial.c_str(), path.c_str()) == 0;
    // A failed write or rename must not leave a partial file behind.
    if (!saved) std::remove(partial.c_str());
    job.image = loom::Image();  // the pixels are in the file now
    return saved;
}

}  // namespace

// Filters the answer in stages, from cheap checks to costly ones: status, name, request number,
// then picture header. Only what passes them all is copied and queued for a worker.
void VorloHTTPServiceX::onImageDownLoaded(loom::HttpClient* /*client*/, loom::HttpResponse* response) {
    if (!response) {
        loom::log("No Response");
        return;
    }
    const loom::HttpRequest* request = response->getHttpRequest();
    unsigned number = 0;
    // The entry is removed before any later check can return, so a refused answer does not leave a
    // stale request address in the map. The pointer serves only as a key here.
    if (auto it = iconRequestNumbers_.find(request); it != iconRequestNumbers_.end()) {
        number = it->second;
        iconRequestNumbers_.erase(it);
    }
    loom::log("response code: %d", response->getResponseCode());
    if (!isAnswer(response)) {
        loom::log("response failed");
        loom::log("error buffer: %s", shown(response->getErrorBuffer()).c_str());
        return;
    }
    // A response without a request gives an empty tag, which the name check below refuses.
    const std::string tag = request ? request->getTag() : "";
    // Tested again here because this is where the tag turns into a file path.
    if (!isSafeIconName(tag)) {
        loom::log("SDK::Icon name refused: %s", shown(tag).c_str());
        return;
    }
    // With numbers 1 and 2 issued for the same name, only the answer carrying 2 gets past this
    // line. Without it, a slow first answer would overwrite the newer icon.
    if (number != latestIconRequest_[tag]) {
        loom::log("SDK::Icon %s: a later download of the same name is kept", shown(tag).c_str());
        return;
    }

    // Only a picture within the icon bounds, read from its header before
    // anything is decoded, is handed on. The decode itself (bounded by the
    // rows its header promises) and the PNG writing run on the picture
    // workers: no frame waits on them.
    const std::vector<char>* data = response->getResponseData();
    const auto* bytes = reinterpret_cast<const uint8_t*>(data->data());
    std::string why;
    if (!PromotedIcon::fits(bytes, data->size(), &why)) {
        loom::log("SDK::Icon %s refused: %s", shown(tag).c_str(), why.c_str());
        return;
    }

    const std::string fileName = tag + ".png";
    auto job = std::make_shared<loom::PictureDecodeJob>();
    job->path = loom::FileUtils::shared().getWritablePath() + fileName;
    // The worker may read the bytes after this callback has returned, so the job takes its own
    // copy instead of pointing into the response.
    job->bytes.assign(bytes, bytes + data->size());
    job->premultiply = false;
    // Runs on the worker after decoding, which keeps the PNG encoding and file access off the main
    // thread too.
    job->afterDecode = saveIcon;
    loom::log("name == %s", shown(fileName).c_str());
    loom::log("image saved writable path %s", shown(job->path).c_str());
    // The job is shared between this list and the decoder, so destroying the service does not take
    // it away from a worker. The list entry and the counter go up together and come down together,
    // in collectFinishedIcons or in the destructor.
    pendingIcons_.push_back(job);
    ++gIconsInProgress;
    loom::PictureDecoder::shared().submit(job);
    // A system-priority update survives a scene's unscheduleAll.
    loom::Director::sharedDirector()->scheduler()->scheduleUpdate(
        this, loom::Scheduler::kPrioritySystem, false, [this](float) { collectFinishedIcons(); });
}

void VorloHTTPServiceX::collectFinishedIcons() {
    auto& decoder = loom::PictureDecoder::shared();
    for (auto it = pendingIcons_.begin(); it != pendingIcons_.end();) {
        const auto& job = *it;
        // The result fields are written by a worker, so they are read only once the decoder says
        // the job is done. Unfinished jobs stay in the list for a later frame.
        if (!decoder.isDone(*job)) {
            ++it;
            continue;
        }
        // A failure is logged with the image's own error text if there is one. saveIcon swaps in a
        // new image before returning, so text left by a failed save is no longer available here.
        if (job->ok) {
            loom::log("Image saved successfully");
        } else if (!job->image.lastError().empty()) {
            loom::log("SDK::Icon %s is not a picture: %s", shown(job->path).c_str(), job->image.lastError().c_str());
            loom::log("Image saved unsuccessfully");
        } else {
            loom::log("Image saved unsuccessfully");
        }
        // erase returns the next element, so the loop does not advance again. The reference job
        // points into the vector and must not be used after this.
        it = pendingIcons_.erase(it);
        --gIconsInProgress;
    }
}

std::size_t VorloHTTPServiceX::iconsInProgress() { return gIconsInProgress; }

// ------------------------------------------------------------------ Document

void VorloHTTPServiceX::applyCrossPromoMode(const json_t* root) {
    const json_t* mode = json_object_get(root, "crossPromoMode");
    // A missing member or one of another type, such as 1 or "true", leaves the current mode as it
    // was. The jansson type checks accept a null pointer and answer false.
    if (!json_is_boolean(mode)) return;
    const bool on = json_is_true(mode);
    loom::log("crossPromoMode = %s", on ? "TRUE" : "FALSE");
    setSuperCrossPromoMode(on);
}

void VorloHTTPServiceX::getGameImplementationFromFile(int selector) {
    loom::log("SDK::Reading game implementation From File");
    parseResponseFromFile(FileOperation::readFile(), selector);
}

// Reads a stored document for the parts the selector names and returns 1 only if each of them
// parsed. Having no text and having text that is not readable JSON are treated alike: the
// requested parts are reported as failed.
int VorloHTTPServiceX::parseResponseFromFile(const std::optional<std::string>& text, int selector) {
    json_t* root = text ? Json::readRoot(*text) : nullptr;
    if (!root) {
        sendResponseCallBacksInCaseOfFailure(selector);
        return 0;
    }
    applyCrossPromoMode(root);

    int result = 1;
    if (selector == kSelectorAll || selector == kSelectorAds) {
        json_t* placements = json_object_get(root, "adPlacementPriorities");
        if (json_is_array(placements)) {
            // Passing true makes a failure go to the delegate. With false the parser would read
            // this same file again, and a damaged cache would recurse without end.
            result = parseAdPlacementPriorities(placements, true);
        } else {
            std::fputs("error: Ad Placement Priorities is not a valid JSON Array\n", stderr);
            if (delegate_) {
                loom::log("SDK::Sending Ad Mediation Delegate");
                delegate_->onAdMediationResponse(nullptr);
            }
            json_decref(root);
            return 0;
        }
    }
    if (selector == kSelectorAll || selector == kSelectorCrossPromo) {
        loom::log("SDK::CROSS PROMO PARSING");
        json_t* crossPromo = json_object_get(root, "crossPromo");
        if (json_is_object(crossPromo)) {
            // Only ever lowers the result, so a good promotion part cannot hide a failed ad part:
            // 0 followed by 1 still returns 0.
            if (parseCrossPromo(crossPromo, true) != 1) result = 0;
        } else {
            sendCrossromoDelegate(loom::Array::create());
            result = 0;
        }
    }
    json_decref(root);
    return result;
}

// Turns each placement into a list of network records stored under its tag, then reports the whole
// dictionary. It adds to the existing dictionary without clearing it, so tags from an earlier
// document can remain. An empty array counts as success, unlike an empty promotion list.
int VorloHTTPServiceX::parseAdPlacementPriorities(json_t* placements, bool fromCache) {
    loom::log("SDK::Inside parseAdPlacementPriorities");
    loom::log("SDK::adPlacementPriorities data find");

    bool failed = false;
    for (size_t i = 0; i < json_array_size(placements) && !failed; ++i) {
        json_t* placement = json_array_get(placements, i);
        if (!json_is_object(placement)) {
            loom::log("SDK::adPlacementPriorities data not find 1");
            // Error messages count from 1 while the log's ids count from 0: the third placement is
            // id 2 in the log and 3 here.
            std::fprintf(stderr, "error: commit data %d is not an object\n", static_cast<int>(i + 1));
            failed = true;
            break;
        }
        loom::log("SDK::adPlacementPriorities data find 1");
        const std::string tag = Json::stringMember(placement, "adPlacementTag");
        loom::log("SDK::id: %d, Placement Tag: %s", static_cast<int>(i), shown(tag).c_str());

        json_t* networks = json_object_get(placement, "adPriorities");
        if (!json_is_array(networks)) {
            loom::log("SDK::adNetworks data not find");
            std::fputs("error: Ad Network Priorities is not a valid JSON Array\n", stderr);
            failed = true;
            break;
        }
        loom::log("SDK::adNetworks data find");
        loom::Array* records = loom::Array::create();
        // The break statements inside leave only this loop; the failed flag is what ends the outer
        // one.
        for (size_t j = 0; j < json_array_size(networks); ++j) {
            json_t* network = json_array_get(networks, j);
            if (!json_is_object(network)) {
                std::fprintf(stderr, "error: commit data %d is not an object\n", static_cast<int>(j + 1));
                failed = true;
                break;
            }
            const std::string name = Json::stringMember(network, "adNetworkName");
            const std::string type = Json::stringMember(network, "adTypeTag");
            const int priority = Json::intMember(network, "priority");
            loom::log("SDK::Network id: %d | Name: %s | Priority : %d | Type: %s", static_cast<int>(j),
                      shown(name).c_str(), priority, shown(type).c_str());
            // The position in the document is passed along with the priority, and records are
            // added in document order, without sorting.
            records->addObject(NetworkAdObj::create(name.c_str(), static_cast<int>(j), priority, type.c_str()));
        }
        // A list cut short by a malformed network is not stored, so each list stored by this loop
        // covers its whole placement.
        if (!failed) adPlacements_->setObject(records, tag);
    }

    if (failed) {
        // Placements read before the fault stay in the dictionary.
        if (fromCache) {
            if (delegate_) delegate_->onAdMediationResponse(nullptr);
        } else {
            getGameImplementationFromFile(kSelectorAds);
        }
        // Returns 0 even if the cache filled in successfully, which keeps the caller from saving
        // the faulty answer.
        return 0;
    }

    loom::log("SDK::Done Parsing Ad Mediation");
    if (delegate_) {
        loom::log("SDK::TEST::Sending Ad Mediation Delegate");
        delegate_->onAdMediationResponse(adPlacements_);
    } else {
        loom::log("SDK::TEST::_vorloDelegate is NULL");
    }
    return 1;
}

// Unlike the ad part, this one is all or nothing: records gather in a local list, and the stored
// list is replaced only after each entry has passed.
int VorloHTTPServiceX::parseCrossPromo(json_t* crossPromo, bool fromCache) {
    // Shared exit for each fault. It sends the failure to the delegate or to the cache depending
    // on the source, and its 0 becomes the parser's result.
    auto fail = [&]() {
        // The partly built list is dropped; icon downloads already sent run on.
        if (fromCache) {
            sendCrossromoDelegate(loom::Array::create());
        } else {
            getGameImplementationFromFile(kSelectorCrossPromo);
        }
        return 0;
    };

    json_t* details = json_object_get(crossPromo, "crossPromoDetails");
    if (!json_is_array(details)) {
        loom::log("SDK::cross Promo Details tag empty");
        std::fputs("error: Cross Promo Details is not a valid JSON Array\n", stderr);
        return fail();
    }
    const size_t count = json_array_size(details);
    // An empty array is a failure here: from the network it brings back the cached promotions,
    // from the cache it reports an empty list.
    if (count == 0) return fail();
    // Checked before the first entry, so a list that is too long creates no records and starts no
    // downloads. A count equal to the limit is accepted.
    if (count > ServerSettings::kMaxPromotedGames) {
        std::fprintf(stderr, "error: Cross Promo Details lists %zu games, more than %lu\n", count,
                     ServerSettings::kMaxPromotedGames);
        return fail();
    }

    loom::log("SDK::cross promo array size %i", static_cast<int>(count));
    const std::string writable = loom::FileUtils::shared().getWritablePath();
    loom::Array* games = loom::Array::create();
    for (size_t k = 0; k < count; ++k) {
        json_t* entry = json_array_get(details, k);
        if (!json_is_object(entry)) {
            loom::log("SDK::cross Promo Details object empty == %i", static_cast<int>(k));
            std::fprintf(stderr, "error: commit data %d is not an object\n", static_cast<int>(k + 1));
            return fail();
        }
        const int priority = Json::intMember(entry, "priority");
        json_t* impl = json_object_get(entry, "gameImpl");
        if (!json_is_object(impl)) {
            loom::log("SDK::Game Implementation Details object empty == %i", static_cast<int>(k));
            std::fprintf(stderr, "error: commit data %d is not an object\n", static_cast<int>(k + 1));
            return fail();
        }
        const std::string name = Json::stringMember(impl, "gameImplementationName");
        const std::string icon = Json::stringMember(impl, "icon");
        const std::string link = Json::stringMember(impl, "link");
        const std::string key = Json::stringMember(impl, "gameImplementationKey");
        const std::string package = Json::stringMember(impl, "packageName");
        // A name that could leave the writable directory gets no icon file:
        // its record has no local image, so it never counts as downloaded.
        const std::string localPath = isSafeIconName(name) ? writable + name + ".png" : "";
        CrossPromo* game = CrossPromo::create(priority, name.c_str(), icon.c_str(), localPath.c_str(), link.c_str(),
                                              key.c_str(), package.c_str());
        games->addObject(game);
        loom::log("SDK::cPromoObj Name : %s, Image url : %s, LocalImagePath : %s , Market url == %s, Package Name : %s",
                  shown(game->name).c_str(), shown(game->imageUrl).c_str(), shown(game->localImagePath).c_str(),
                  shown(game->marketUrl).c_str(), shown(game->packageName).c_str());
        // Sent while the loop is still running, so if the third entry is malformed the icons of
        // the first two have already been considered for download. A refused icon does not remove
        // its game from the list.
        downLoadImageWithParams(game->imageUrl, game->name);
    }

    loom::log("SDK::coss Promo Games Array %i", static_cast<int>(games->count()));
    // The delegate expects ascending priority, so sorting comes before the list is stored and
    // reported.
    sortPriorities(games);
    // Stored even when there is no delegate, so getCrossPromoList still returns the new games.
    setCrossPromoList(games);
    loom::log("SDK::Going to send delegate");
    if (delegate_) {
        loom::log("SDK::TEST::Sending Delegate");
        sendCrossromoDelegate(crossPromoList_);
    } else {
        loom::log("SDK::TEST::_vorloDelegate is NULL");
    }
    return 1;
}

// Bubble sort in place, returning the same array, or null for null. Priorities 3, 1, 2 become 1,
// 3, 2 after the first comparison and 1, 2, 3 after the second. The objects are cast without a
// check, so the array may hold only CrossPromo records.
loom::Array* VorloHTTPServiceX::sortPriorities(loom::Array* games) {
    if (!games) return games;
    const size_t n = games->count();
    auto priorityAt = [games](size_t i) { return static_cast<CrossPromo*>(games->objectAtIndex(i))->priority; };
    for (size_t x = 0; x < n; ++x) {
        // Written as y + 1 < n because n is unsigned: n - 1 would wrap around for an empty array.
        for (size_t y = 0; y + 1 < n; ++y) {
            loom::log("Sorted Array y==%d x==%d", static_cast<int>(y), static_cast<int>(x));
            loom::log("Sorted Array obj==%d obj1==%d", priorityAt(y), priorityAt(y + 1));
            // The strict comparison leaves games of equal priority in document order.
            if (priorityAt(y + 1) < priorityAt(y)) {
                loom::log("Sorted Array Count %d", static_cast<int>(n));
                loom::Ref* first = games->objectAtIndex(y);
                // The next line overwrites this object's slot, which could drop its last
                // reference. The extra one keeps it alive until it is placed in the other slot.
                first->retain();
                games->replaceObjectAtIndex(y, games->objectAtIndex(y + 1));
                games->replaceObjectAtIndex(y + 1, first);
                first->release();
            }
        }
    }
    loom::log("Sorted Array Count End %d", static_cast<int>(n));
    for (loom::Ref* game : *games) loom::log("priority List %i", static_cast<CrossPromo*>(game)->priority);
    return games;
}

// Sends the mode stored at this moment, so the mode has to be applied before the list is reported.
void VorloHTTPServiceX::sendCrossromoDelegate(loom::Array* games) {
    if (!delegate_) return;
    delegate_->onCrossPromoResponse(games, superCrossPromoMode_);
    loom::log("SDK::Done Sending Delegate");
}

// Reports failure only for the requested parts: selector 1 sends just the null dictionary, 2 just
// the empty list, and 0 sends both, ads first.
void VorloHTTPServiceX::sendResponseCallBacksInCaseOfFailure(int selector) {
    if (!delegate_) return;
    if (selector == kSelectorAll || selector == kSelectorAds) delegate_->onAdMediationResponse(nullptr);
    if (selector == kSelectorAll || selector == kSelectorCrossPromo) sendCrossromoDelegate(loom::Array::create());
}
