// kelvo::ServerRequest: how the platform services write the values of a request to the
// maker's servers. Every value (the device identity, a player's code, name or address) is
// percent-encoded before it joins the query, so that no value can add or change a field:
// the servlets decode each field after splitting the query at its separators.
//
//   std::string query = kelvo::ServerRequest::identityQuery() + "&name=" + kelvo::ServerRequest::escape(name);
//   std::string value = kelvo::ServerRequest::codeValue(code);   // "lsn#imsi#appid#pid#chlid#code"
//   std::string url = "http://" + server + "/dhvm?value=" + kelvo::base64_encode(value);
//
// The device identity is personal data: never log a request.
#pragma once

#include "core/Thread.h"
#include "core/Worker.h"

#include <functional>
#include <string>

namespace kelvo {

class ServerRequest {
public:
    // Every byte but A-Z a-z 0-9 "-" "." "_" "~" as %XX.
    static std::string escape(const std::string& text);

    // "pid=", project id, "&lsn=", lsn, "&imsi=", imsi, "&chlid=", channel id, "&appid=",
    // appid, "&imei=", imei: read afresh from kelvo::SysConfig, each value escaped.
    static std::string identityQuery();
    // lsn, imsi, appid, project id and channel id, then the code, each escaped, joined by
    // "#" (an empty code still ends the text with "#").
    static std::string codeValue(const std::string& code);

    // A GET of `url` (10 s for the reply, 30 s to connect): true, with the body, for a 200.
    static bool get(const std::string& url, std::string& body);

    // Runs `request` on a worker and hands what it answers to `callback` on the main thread;
    // nothing reaches the callback once the process began to exit.
    template <typename T>
    static void answerOnMainThread(std::function<T()> request, std::function<void(T)> callback) {
        Worker::start([request = std::move(request), callback = std::move(callback)] {
            T answer = request();
            Worker::Section section;
            if (!section || !callback) return;
            Thread::runOnAppMainThread([callback, answer] { callback(answer); });
        });
    }
};

} // namespace kelvo
