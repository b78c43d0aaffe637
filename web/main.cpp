// silkora in a browser. The frame follows the window (WebFrame); the page
// may fix it with `--size WxH` (its ?size=WxH).
#include <cstdio>
#include <cstring>
#include <string>

#include "web/WebRunner.h"

using silkora::web::WebRunner;

int main(int argc, char** argv) {
    WebRunner::Options options;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--size") != 0) continue;
        int w = 0, h = 0;
        if (std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 4096 && h <= 4096) {
            options.width = w;
            options.height = h;
        } else {
            std::fprintf(stderr, "silkora: --size %s is not WxH (64 to 4096); the frame follows the window\n",
                         argv[i + 1]);
        }
    }
    // Lives for the page's life: frames keep running after main returns.
    static WebRunner runner(options);
    const int status = runner.start();
    if (status != 0) std::fprintf(stderr, "silkora: no WebGL context\n");
    return status;
}
