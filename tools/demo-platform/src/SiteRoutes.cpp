/*
 * Registers the demo platform's web routes on the httplib server: the token login hand-off and
 * game pages, a payment gateway that settles a pending deposit on confirm, generated and stored
 * pictures, and the static site pages. Handlers read and change the shared DemoState, taking its
 * lock around lookups in its tokens, payments, members, catalogue and uploads. The HTML comes from
 * SitePages, and path segments captured by each route's pattern are read back by group index.
 */
#include "SiteRoutes.h"

#include "ApiSupport.h"
#include "HttpRequestReader.h"
#include "ImageMaker.h"
#include "SitePages.h"

using namespace Qt::StringLiterals;
using namespace HttpRequestReader;

namespace {

constexpr auto htmlType = "text/html; charset=utf-8";

// Every page, error pages included, goes out as UTF-8 HTML with the given status.
void sendPage(httplib::Response &response, const QString &html, int status = 200) {
    response.status = status;
    response.set_content(html.toStdString(), htmlType);
}

// Group 0 is the whole match and 1 onwards are the pattern's parenthesised groups.
QString segment(const httplib::Request &request, int index) {
    return QString::fromStdString(request.matches[index]);
}

// Only a path on this site may follow a login hand-off; anything else goes to the site's front page.
QString safeNext(const QString &next) {
    // A leading "//" would make a protocol-relative address on another host, a backslash can be
    // read as a slash, and CR or LF could split the Location header. Example: "/game/lobby/1" is
    // kept, while "//other" or "" become "/".
    if (!next.startsWith(u'/') || next.startsWith(u"//") || next.contains(u'\\') || next.contains(u"\r") ||
        next.contains(u"\n"))
        return u"/"_s;
    return next;
}

void installGamePages(httplib::Server &server, DemoState &state) {
    server.Get(R"(/iframe/auth/login_with_token/([^/?]*))",
               [&state](const httplib::Request &request, httplib::Response &response) {
                   const QString token = segment(request, 1);
                   bool known = false;
                   {
                       // The lock covers only the lookup and is released before the reply is
                       // built.
                       auto guard = state.lock();
                       known = !state.usernameOfToken(token).isEmpty();
                   }
                   if (!known)
                       return sendPage(response, SitePages::tokenRejected(), 401);
                   // A missing next gives an empty string, which safeNext turns into "/".
                   response.set_redirect(safeNext(queryFields(request).value(u"next"_s)).toStdString());
               });
    server.Get(R"(/game/lobby/(\d+))", [&state](const httplib::Request &request,
                                                httplib::Response &response) {
        const int id = segment(request, 1).toInt();
        const QJsonObject platform = state.platform(id);
        if (platform.isEmpty())
            return sendPage(response, SitePages::notFound(rawPath(request)), 404);
        QStringList codes;
        // Nine made-up table codes, e.g. system_code X gives X-table-001 through X-table-009.
        for (int i = 1; i <= 9; ++i)
            codes.append(
                u"%1-table-%2"_s.arg(platform.value(u"system_code").toString()).arg(i, 3, 10, QChar(u'0')));
        sendPage(response, SitePages::lobby(id, platform.value(u"name").toString(), codes));
    });
    server.Get(R"(/game/play/(\d+)/([^/?#]+))", [&state](const httplib::Request &request,
                                                         httplib::Response &response) {
        const QJsonObject platform = state.platform(segment(request, 1).toInt());
        if (platform.isEmpty())
            return sendPage(response, SitePages::notFound(rawPath(request)), 404);
        // The game code is not checked against the lobby's list: any segment without '/', '?' or
        // '#' is shown.
        sendPage(response, SitePages::game(platform.value(u"name").toString(), segment(request, 2)));
    });
}

void installPaymentPages(httplib::Server &server, DemoState &state) {
    server.Get(R"(/pay/gateway/([A-Za-z0-9]+))",
               [&state](const httplib::Request &request, httplib::Response &response) {
                   // The lock is held through rendering, so the entry the iterator points at
                   // cannot change under it.
                   auto guard = state.lock();
                   const auto it = state.pendingPayments.constFind(segment(request, 1));
                   if (it == state.pendingPayments.cend())
                       return sendPage(response, SitePages::notFound(rawPath(request)), 404);
                   // An address whose signature was changed on the way (encoded twice) is refused.
                   if (request.has_param("sign") &&
                       QString::fromStdString(request.get_param_value("sign")) != it->signature)
                       return sendPage(response, SitePages::paymentRefused(), 403);
                   // The amount is shown with two decimals, e.g. 100 becomes "100.00".
                   sendPage(response, SitePages::payment(it->secureId, it->channel,
                                                         QString::number(it->amount, 'f', 2), it->paid));
               });
    server.Post(R"(/pay/gateway/([A-Za-z0-9]+)/confirm)",
                [&state](const httplib::Request &request, httplib::Response &response) {
                    auto guard = state.lock();
                    auto it = state.pendingPayments.find(segment(request, 1));
                    if (it == state.pendingPayments.end())
                        return sendPage(response, SitePages::notFound(rawPath(request)), 404);
                    // The paid check means a repeated confirm credits the deposit only once. An
                    // order whose member is not found is still marked paid, with no credit.
                    if (Member *member = state.member(it->username); member && !it->paid)
                        state.settleDeposit(*member, it->secureId, u"success"_s, it->amount);
                    it->paid = true;
                    sendPage(response, SitePages::payment(it->secureId, it->channel,
                                                          QString::number(it->amount, 'f', 2), true));
                });
}

void installPictures(httplib::Server &server, DemoState &state) {
    // A manual account's QR code carries its real payment data; other accounts have none.
    server.Get(R"(/images/qr/([0-9]+)\.png)",
               [&state](const httplib::Request &request, httplib::Response &response) {
                   QJsonObject account;
                   {
                       // The lock covers only the catalogue lookup; the PNG is made after it is
                       // released.
                       auto guard = state.lock();
                       account = state.paymentCatalogue()
                                     .value(u"manual_accounts")
                                     .toObject()
                                     .value(segment(request, 1))
                                     .toObject();
                   }
                   // An unknown account id gives an empty object, which goes through the same
                   // check as an account with no picture.
                   const QByteArray bytes = ApiSupport::hasQrPicture(account)
                                                ? ImageMaker::qrPng(ApiSupport::qrPaymentData(account))
                                                : QByteArray();
                   if (bytes.isEmpty())
                       return sendPage(response, SitePages::notFound(rawPath(request)), 404);
                   response.set_header("Cache-Control", "max-age=3600");
                   response.set_content(bytes.toStdString(), "image/png");
               });
    // httplib tries routes in the order they were added, so QR paths with a numeric id are taken
    // by the route above, and any other .png path reaches this one.
    server.Get(R"(/images/.+\.png)", [](const httplib::Request &request, httplib::Response &response) {
        // Drawn from the path alone, so every matching path gets a picture and there is no 404
        // here.
        const QByteArray bytes = ImageMaker::png(rawPath(request));
        response.set_header("Cache-Control", "max-age=3600");
        response.set_content(bytes.toStdString(), "image/png");
    });
    server.Get(R"(/kyc/([A-Za-z0-9]+)\.jpg)", [&state](const httplib::Request &request,
                                                       httplib::Response &response) {
        auto guard = state.lock();
        // An unknown id gives empty bytes and a 404.
        const QByteArray bytes = state.kycStore.value(segment(request, 1));
        if (bytes.isEmpty())
            return sendPage(response, SitePages::notFound(rawPath(request)), 404);
        // Uploads may be PNG too: sent as what they are.
        const QString type = ApiSupport::pictureType(bytes);
        // Bytes whose type is not recognised are sent as JPEG.
        response.set_content(bytes.toStdString(), type.isEmpty() ? "image/jpeg" : type.toStdString());
    });
}

void installSitePages(httplib::Server &server, DemoState &state) {
    server.Get("/", [](const httplib::Request &, httplib::Response &response) {
        sendPage(response, SitePages::index());
    });
    server.Get(R"(/chat(/.*)?)", [](const httplib::Request &request, httplib::Response &response) {
        // Without a topic field the chat page gets the default topic.
        sendPage(response, SitePages::chat(queryFields(request).value(u"topic"_s, u"常见问题"_s)));
    });
    server.Get(R"(/help/knowledge-base/antihijack/?)",
               [](const httplib::Request &, httplib::Response &response) {
                   sendPage(response, SitePages::antiHijackHelp());
               });
    // The main site: its front pages under "site/" and the pages the app's side menu names.
    server.Get(R"(/(site|about|guide|responsible-gaming|contact)(/.*)?)",
               [](const httplib::Request &request, httplib::Response &response) {
                   // The whole raw path is shown, so each of these prefixes and any subpath gets
                   // the same page.
                   sendPage(response, SitePages::site(rawPath(request)));
               });
    server.Get(R"(/mail/verify/([^/]+)/([^/]+))",
               [&state](const httplib::Request &request, httplib::Response &response) {
                   auto guard = state.lock();
                   // The user name segment is percent-decoded, e.g. "a%40b" becomes "a@b", while
                   // the code is compared as it stands in the path.
                   Member *member = state.member(QUrl::fromPercentEncoding(segment(request, 1).toUtf8()));
                   const bool ok = member && segment(request, 2) == state.verificationCode();
                   if (ok)
                       member->mailVerified = true;
                   sendPage(response, SitePages::mailVerified(ok), ok ? 200 : 400);
               });
}

} // namespace

namespace SiteRoutes {

void install(httplib::Server &server, DemoState &state, const QString &) {
    // The QR route is added before the general picture route inside installPictures, which is the
    // order httplib matches them in.
    installGamePages(server, state);
    installPaymentPages(server, state);
    installPictures(server, state);
    installSitePages(server, state);
}

} // namespace SiteRoutes
