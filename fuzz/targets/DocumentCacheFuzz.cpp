// The game implementation document as the cache file "ads.data" left in the
// writable folder: any bytes there, read back through the service's own file
// path for the whole document and for each part.
#include "FuzzSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "server/FileOperation.h"
#include "server/VorloHTTPServiceX.h"

#include <fstream>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silkora::fuzz::isolateDocumentService();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(FileOperation::cachePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    VorloHTTPServiceX* service = VorloHTTPServiceX::create();
    for (int selector = 0; selector <= 2; ++selector) service->getGameImplementationFromFile(selector);
    silkora::fuzz::settleTransfers();  // icons named by the cached document
    loom::AutoreleasePool::current().drain();
    return 0;
}
