#pragma once

#include <functional>
#include <utility>

// The wait overlay that one caller put up, owned by it: hide() takes down exactly that overlay, once, and
// so does dropping the handle. An empty handle (no window to show on, or a request without an overlay)
// hides nothing. Widget-free, so that requests can carry it; the overlay itself makes the handle.
class [[nodiscard]] WaitOverlay {
public:
    WaitOverlay() = default;
    explicit WaitOverlay(std::function<void()> hide) : m_hide(std::move(hide)) {}
    WaitOverlay(WaitOverlay &&other) noexcept : m_hide(std::exchange(other.m_hide, nullptr)) {}
    WaitOverlay &operator=(WaitOverlay &&other) noexcept {
        if (this != &other) {
            hide();
            m_hide = std::exchange(other.m_hide, nullptr);
        }
        return *this;
    }
    WaitOverlay(const WaitOverlay &) = delete;
    WaitOverlay &operator=(const WaitOverlay &) = delete;
    ~WaitOverlay() { hide(); }

    void hide() {
        if (auto hideNow = std::exchange(m_hide, nullptr))
            hideNow();
    }
    bool isEmpty() const { return !m_hide; }

private:
    std::function<void()> m_hide;
};
