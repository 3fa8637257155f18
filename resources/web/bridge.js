// Gives pages window.webkit.messageHandlers.<name>.postMessage(body), as on the phone, over the Qt web
// channel. Messages posted before the channel is up wait in a queue and go out in order once it is.
// The engine gives the channel to the main frame only, so messages of other frames are dropped here.
// Runs inside a function that also holds the channel's client library (QWebChannel).
'use strict';
if (!(window.webkit && window.webkit.messageHandlers)) {
    var pending = [];
    var bridge = null;
    var isMainFrame = window === window.top;

    var send = function (name, body) {
        bridge.postMessage(name, body, String(window.location.href), isMainFrame);
    };

    var flush = function () {
        while (pending.length > 0) {
            var message = pending.shift();
            send(message[0], message[1]);
        }
    };

    // The transport object appears once the engine has set up the document; try again until it has.
    var connect = function (attempt) {
        if (typeof qt === 'undefined' || !qt.webChannelTransport) {
            if (attempt < 400)
                setTimeout(function () { connect(attempt + 1); }, 25);
            return;
        }
        new QWebChannel(qt.webChannelTransport, function (channel) {
            bridge = channel.objects.tavrixBridge;
            if (bridge)
                flush();
        });
    };

    var handler = function (name) {
        return {
            postMessage: function (body) {
                var copy = null;
                try {
                    // Only what survives JSON reaches the app, as a structured clone would.
                    copy = body === undefined ? null : JSON.parse(JSON.stringify(body));
                } catch (e) {
                    return;
                }
                if (!isMainFrame)
                    return;
                if (bridge)
                    send(name, copy);
                else
                    pending.push([name, copy]);
            }
        };
    };

    var handlers = new Proxy({}, {
        get: function (target, name) { return typeof name === 'string' ? handler(name) : undefined; }
    });
    Object.defineProperty(window, 'webkit', {
        value: Object.freeze({ messageHandlers: handlers }), configurable: false, writable: false
    });
    if (isMainFrame)
        connect(0);
}
