#pragma once

#include <string>
#include <utility>
#include <vector>

namespace wsp {

// One HTTP request: GET, or POST of a URL-encoded form whose variables keep their order.
// timeoutSeconds bounds the whole request (0: no bound of its own; the callers keep their own
// time-outs as delayed calls).
struct UrlRequest {
    enum class Method { Get, Post };
    using Form = std::vector<std::pair<std::string, std::string>>;

    std::string url;
    Method method = Method::Get;
    Form form;
    double timeoutSeconds = 0;

    static UrlRequest get(std::string url, double timeoutSeconds = 0) {
        return UrlRequest{std::move(url), Method::Get, {}, timeoutSeconds};
    }
    static UrlRequest post(std::string url, Form form, double timeoutSeconds = 0) {
        return UrlRequest{std::move(url), Method::Post, std::move(form), timeoutSeconds};
    }

    // "a=1&b=x%20y": every byte but letters, digits and "-._~" percent-encoded.
    static std::string encodeForm(const Form& form);
};

} // namespace wsp
