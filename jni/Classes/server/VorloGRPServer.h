// VorloGRPServer: the game's way into the server configuration client, a
// process-wide singleton over one VorloHTTPServiceX.
//
//     VorloGRPServer* server = VorloGRPServer::instance();
//     server->setAdDelegate(gameManager);
//     server->gameImplementationAPI(key, "", "");   // results reach the delegate
//     bool superMode = server->isSuperCrossPromoMode();
#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

class VorloHTTPServiceX;
class VorloServiceDelegate;

class VorloGRPServer : public loom::Ref {
public:
    static VorloGRPServer* instance();
    ~VorloGRPServer() override;

    virtual bool init();

    void setAdDelegate(VorloServiceDelegate* delegate);
    // Fetches (or reads from the cache) this game's document.
    VorloGRPServer* gameImplementationAPI(const std::string& gameImplementationKey, const std::string& email,
                                          const std::string& token);
    void setDevMode(bool devMode);
    bool isDevMode() const;
    bool isSuperCrossPromoMode() const;
    loom::Dictionary* getAdPlacementData();
    loom::Array* getCrossPromoData();

    VorloHTTPServiceX* service() const { return service_; }

protected:
    VorloGRPServer();

private:
    static VorloGRPServer* instance_;
    VorloHTTPServiceX* service_ = nullptr;  // owned
};
