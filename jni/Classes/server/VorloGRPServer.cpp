#include "server/VorloGRPServer.h"

#include "server/VorloHTTPServiceX.h"

VorloGRPServer* VorloGRPServer::instance_ = nullptr;

VorloGRPServer* VorloGRPServer::instance() {
    if (!instance_) {
        instance_ = new VorloGRPServer();  // held until the process ends
        instance_->init();
    }
    return instance_;
}

VorloGRPServer::VorloGRPServer() : service_(new VorloHTTPServiceX()) { service_->init(); }

VorloGRPServer::~VorloGRPServer() {
    loom::releaseAndClear(service_);
    if (instance_ == this) instance_ = nullptr;
}

bool VorloGRPServer::init() { return true; }

void VorloGRPServer::setAdDelegate(VorloServiceDelegate* delegate) { service_->setDelagate(delegate); }

VorloGRPServer* VorloGRPServer::gameImplementationAPI(const std::string& gameImplementationKey,
                                                      const std::string& email, const std::string& token) {
    service_->makeGameImplementationCall(gameImplementationKey, email, token);
    return this;
}

void VorloGRPServer::setDevMode(bool devMode) { service_->setDevMode(devMode); }
bool VorloGRPServer::isDevMode() const { return service_->getIsDevMode(); }
bool VorloGRPServer::isSuperCrossPromoMode() const { return service_->getSuperCrossPromoMode(); }

loom::Dictionary* VorloGRPServer::getAdPlacementData() {
    if (!service_->getAdPlacementDictionay()) service_->setAdPlacementDictionay(loom::Dictionary::create());
    return service_->getAdPlacementDictionay();
}

loom::Array* VorloGRPServer::getCrossPromoData() {
    if (!service_->getCrossPromoList()) service_->setCrossPromoList(loom::Array::create());
    return service_->getCrossPromoList();
}
