// WebHost: the Java host's place taken by a JavaScript object on the page,
// `window.silkoraHost`. Each call goes to its `call(classPath, method,
// signature, args)`, which answers an int (the result of "I" and "Z"
// methods, 0 for void ones) or -1 for a method it does not have (a missing
// Java method: nothing happens). The page's default host shows no ads (it
// reports every ad request as failed, so the house ads show), opens links in
// a new tab and downloads the gallery screenshot as a PNG file.
//
// The host answers through silkora_host_deliver(name, args...) later, from
// the browser's event loop, never from inside a call.
#pragma once

#include <string>

#include "host/HostBackend.h"

namespace silkora::web {

class WebHost : public HostBackend {
public:
    HostResult callStatic(const char* classPath, const char* method, const char* signature,
                          const HostArgs& args) override;

    // After a frame is drawn, while its pixels are still the canvas's: the
    // page takes the screenshots asked for during the frame.
    void afterFrameDrawn();

    // The arguments as a JSON array (texts escaped, null kept).
    static std::string argsToJson(const HostArgs& args);

private:
    bool screenshotPending_ = false;
};

}  // namespace silkora::web
