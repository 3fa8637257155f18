// Tells the app whether the member's latest tap or key press went to the page itself rather than into one
// of its frames, so that only the page can open new pages. Runs in the app's own script world, where the
// page's scripts cannot reach it; events a script makes up (not trusted) do not count.
(function () {
    'use strict';
    if (window !== window.top)
        return;
    var inputInPage = false;
    var note = function (event) {
        if (event.isTrusted)
            inputInPage = true;
    };
    ['pointerdown', 'mousedown', 'touchstart', 'keydown'].forEach(function (type) {
        window.addEventListener(type, note, true);
    });
    // The window loses focus when a tap goes into a frame (or the app is left).
    window.addEventListener('blur', function (event) {
        if (event.target === window)
            inputInPage = false;
    }, true);
    window.tavrixInputInPage = function () {
        var focused = document.activeElement;
        var inFrame = !!focused && (focused.tagName === 'IFRAME' || focused.tagName === 'FRAME');
        return inputInPage && !inFrame;
    };
})();
