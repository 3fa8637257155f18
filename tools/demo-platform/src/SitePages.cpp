/*
 * Builds each page of the demo site as one HTML string. Each public function fills in a body and
 * passes it, with a title and optional scripts, to layout, which wraps it in the shared head,
 * style and header. Text from a request is escaped with toHtmlEscaped before it is inserted. The
 * cards and scripts in the anonymous namespace are shared by several pages, and a page that shows
 * a card must also pass the script that fills it or wires its buttons.
 */
#include "SitePages.h"

using namespace Qt::StringLiterals;

namespace {

// Inlined into every page by layout, so no page needs a stylesheet request.
const QString style = uR"html(<style>
body{margin:0;font-family:"Noto Sans CJK SC",sans-serif;background:#f3f5fa;color:#222}
header{background:#092e82;color:#fff;padding:14px 16px;font-size:18px}
main{padding:12px 16px}
a{color:#092e82}
.card{background:#fff;border-radius:8px;padding:12px;margin:10px 0;box-shadow:0 1px 3px rgba(0,0,0,.1)}
button{background:#f08c00;color:#fff;border:0;border-radius:18px;padding:8px 18px;font-size:15px;margin:4px 0}
pre{white-space:pre-wrap;word-break:break-all;background:#eef;padding:8px;border-radius:6px}
.grid a{display:inline-block;width:30%;margin:1%;text-align:center}
</style>)html"_s;

// Shows the login that the app wrote into local storage before the page's scripts ran.
const QString handOffScript = uR"html(<script>
(function(){
  var raw = window.localStorage.getItem('jsonTavrix');
  var box = document.getElementById('login-handoff');
  var who = document.getElementById('handoff-player');
  if (!raw) { box.textContent = '（未收到App登录信息）'; return; }
  box.textContent = raw;
  try { who.textContent = '欢迎，' + JSON.parse(raw).playerName; } catch (e) { who.textContent = '登录信息格式错误'; }
})();
</script>)html"_s;

// Buttons that ask the app, through its script bridge, to open an address in the external browser.
const QString bridgeScript = uR"html(<script>
function tavrixBridge(){
  var h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.Tavrix;
  if (!h) { document.getElementById('bridge-status').textContent = '未检测到App桥接'; }
  return h;
}
function openOutside(){
  var h = tavrixBridge(); if (!h) return;
  h.postMessage(location.origin + '/site/download');
  document.getElementById('bridge-status').textContent = '已请求App打开外部浏览器';
}
function openWithForm(){
  var h = tavrixBridge(); if (!h) return;
  h.postMessage({url: location.origin + '/site/pay-guide', formData: {order: 'A1001', amount: 100}});
  document.getElementById('bridge-status').textContent = '已请求App带参数打开外部浏览器';
}
</script>)html"_s;

// The onclick names and the bridge-status id must match bridgeScript, which every page that shows
// this card must load, as chat and site do.
const QString bridgeCard = uR"html(<div class="card"><h3>在浏览器中打开</h3>
<button id="bridge-text" onclick="openOutside()">下载App（外部浏览器）</button>
<button id="bridge-form" onclick="openWithForm()">查看支付教程（带参数）</button>
<p id="bridge-status"></p></div>)html"_s;

// The title is escaped for both the title element and the header. Body and scripts go in
// unescaped, so callers escape what they insert. Scripts come after main so that getElementById
// finds the cards they fill.
QString layout(const QString &title, const QString &body, const QString &scripts = {}) {
    return u"<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>"_s +
           title.toHtmlEscaped() + u"</title>"_s + style + u"</head><body><header id=\"page-title\">"_s +
           title.toHtmlEscaped() + u"</header><main>"_s + body + u"</main>"_s + scripts + u"</body></html>"_s;
}

// Filled by handOffScript through its two ids; lobby, game and site show it and load that script.
const QString handOffCard = uR"html(<div class="card"><h3 id="handoff-player"></h3>
<p>App登录信息（jsonTavrix）：</p><pre id="login-handoff"></pre></div>)html"_s;

} // namespace

namespace SitePages {

// The front page is fixed links only and takes no request text.
QString index() {
    return layout(u"泰瑞克斯演示平台"_s, uR"html(<div class="card"><ul>
<li><a href="/chat/">在线客服</a></li><li><a href="/site/">官网首页</a></li>
<li><a href="/help/knowledge-base/antihijack/">防劫持教程</a></li>
<li><a href="/game/lobby/1#/game/lobby">AG视讯大厅</a></li></ul></div>)html"_s);
}

QString chat(const QString &topic) {
    // The typed message is added with textContent, so it shows as text, and returning false keeps
    // the form from being sent.
    const QString body = uR"html(<div class="card"><p>您好，欢迎来到在线客服，请问有什么可以帮您？</p>
<p>当前话题：<span id="chat-topic">)html"_s +
                         topic.toHtmlEscaped() + uR"html(</span></p>
<form id="chat-form" onsubmit="var t=document.getElementById('chat-input');var li=document.createElement('li');li.textContent=t.value;document.getElementById('chat-log').appendChild(li);t.value='';return false;">
<input id="chat-input" placeholder="请输入您的问题"><button type="submit">发送</button></form>
<ul id="chat-log"></ul></div>)html"_s +
                         bridgeCard;
    return layout(u"在线客服"_s, body, bridgeScript);
}

// Each code fills both the link path and the link text, escaped for both; platformId is an int.
// Example: id 3 and code X give href /game/play/3/X#/game/play.
QString lobby(int platformId, const QString &platformName, const QStringList &gameLinks) {
    QString games;
    for (const QString &code : gameLinks) {
        games += u"<a href=\"/game/play/%1/%2#/game/play\">%3</a>"_s.arg(platformId)
                     .arg(code.toHtmlEscaped(), code.toHtmlEscaped());
    }
    const QString body =
        handOffCard + uR"html(<div class="card"><h3>热门游戏</h3><div class="grid" id="lobby-games">)html"_s +
        games + uR"html(</div></div>
<div class="card"><h3>更多</h3>
<a id="rules-blank" href="/site/rules" target="_blank">游戏规则（新窗口）</a><br>
<a id="history-next" href="/site/lobby-guide">大厅指南</a><br>
<a id="history-back" href="javascript:history.back()">返回上一页</a></div>)html"_s;
    // The title, platform name included, is escaped by layout.
    return layout(platformName + u" 大厅"_s, body, handOffScript);
}

QString game(const QString &platformName, const QString &gameCode) {
    const QString body = handOffCard + u"<div class=\"card\"><h3>正在进入游戏</h3><p id=\"game-code\">"_s +
                         gameCode.toHtmlEscaped() +
                         u"</p><p>演示游戏画面，不涉及真实投注。</p>"
                         "<a id=\"history-back\" href=\"javascript:history.back()\">返回大厅</a></div>"_s;
    // gameCode comes straight from the request path, so it is escaped before it is shown.
    return layout(platformName, body, handOffScript);
}

// Shown with status 401 by the token login route.
QString tokenRejected() {
    return layout(
        u"登录已失效"_s,
        u"<div class=\"card\"><p id=\"token-error\">登录凭证无效或已过期，请返回App重新登录。</p></div>"_s);
}

// An unpaid order shows a form that POSTs to the order's confirm route, and a paid one shows only
// the success text. amount arrives already formatted by the caller.
QString payment(const QString &order, const QString &channel, const QString &amount, bool paid) {
    const QString action = paid ? u"<p id=\"pay-status\">支付成功，请返回App查看余额。</p>"_s
                                : u"<form method=\"post\" action=\"/pay/gateway/%1/confirm\">"
                                  "<button id=\"pay-confirm\" type=\"submit\">确认支付</button></form>"_s.arg(
                                      order.toHtmlEscaped());
    // action is inserted as markup, unescaped; the only request text in it, the order, was escaped
    // when it was built.
    const QString body =
        u"<div class=\"card\"><p>订单号：<span id=\"pay-order\">%1</span></p><p>支付方式：%2</p>"
        "<p>金额：<b id=\"pay-amount\">￥%3</b></p>%4</div>"_s.arg(
            order.toHtmlEscaped(), channel.toHtmlEscaped(), amount.toHtmlEscaped(), action);
    return layout(u"收银台"_s, body);
}

// The request path is echoed escaped, and the page loads both scripts because it shows both the
// bridge card and the hand-off card.
QString site(const QString &path) {
    const QString body =
        u"<div class=\"card\"><p>页面：<span id=\"site-path\">%1</span></p>"
        "<p>这里是官网的演示页面。</p>"
        "<a id=\"history-next\" href=\"/site/about\">关于我们</a> · "
        "<a id=\"history-back\" href=\"javascript:history.back()\">返回上一页</a> · "
        "<a id=\"help-blank\" href=\"/help/knowledge-base/antihijack/\" target=\"_blank\">防劫持教程</a></div>"_s
            .arg(path.toHtmlEscaped()) +
        bridgeCard + handOffCard;
    // A banner's page with a route in its address shows the login the app handed it.
    return layout(u"官方网站"_s, body, bridgeScript + handOffScript);
}

// Static help text, with no request input.
QString antiHijackHelp() {
    return layout(u"防劫持教程"_s, uR"html(<div class="card"><h3>如何防止域名劫持</h3>
<ol><li>请使用官方App访问，避免通过搜索结果进入。</li>
<li>手机网络设置中将DNS改为 223.5.5.5 或 119.29.29.29。</li>
<li>发现页面异常时，请立即联系在线客服。</li></ol></div>)html"_s);
}

// Only the text differs; the route sets the status, 200 or 400.
QString mailVerified(bool ok) {
    return layout(u"邮箱验证"_s,
                  ok ? u"<div class=\"card\"><p id=\"mail-result\">邮箱验证成功！</p></div>"_s
                     : u"<div class=\"card\"><p id=\"mail-result\">验证链接无效或已过期。</p></div>"_s);
}

QString paymentRefused() {
    return layout(
        u"签名无效"_s,
        u"<div class=\"card\"><p id=\"pay-refused\">支付链接签名无效，请返回App重新提交。</p></div>"_s);
}

// The unmatched path is escaped before it is echoed.
QString notFound(const QString &path) {
    return layout(u"页面不存在"_s,
                  u"<div class=\"card\"><p>找不到页面：%1</p></div>"_s.arg(path.toHtmlEscaped()));
}

} // namespace SitePages
