// The answer to an HttpRequest, handed to its handler on the main thread.
// Success means the transfer completed (any HTTP status, 500 included);
// a failed transfer has status 0 unless the server answered before failing.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace loom {

class HttpRequest;

class HttpResponse : public Ref {
public:
    // Retains the request.
    static HttpResponse* create(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    bool isSucceed() const { return succeeded_; }
    int getResponseCode() const { return code_; }
    const std::vector<char>* getResponseData() const { return &body_; }
    std::vector<char>& body() { return body_; }
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool ok) { succeeded_ = ok; }
    void setResponseCode(int code) { code_ = code; }
    void setErrorBuffer(const std::string& text) { error_ = text; }

private:
    explicit HttpResponse(HttpRequest* request);

    HttpRequest* request_;
    bool succeeded_ = false;
    int code_ = 0;
    std::vector<char> body_;
    std::string error_;
};

}  // namespace loom
