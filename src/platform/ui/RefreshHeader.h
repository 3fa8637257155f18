#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace kit {

class ScrollView;

// Pull-to-refresh above a scroll view's content: pulling past its height and letting go enters the
// refreshing state, which keeps the header shown and runs the refreshing action.
class RefreshHeader : public QWidget {
    Q_OBJECT
public:
    enum class State { Idle, Pulling, Refreshing };
    Q_ENUM(State)

    // Installs itself on the scroll view (replacing an earlier header) and is owned by it.
    explicit RefreshHeader(ScrollView *scrollView);
    ~RefreshHeader() override;

    static qreal height();

    void setRefreshingAction(std::function<void()> action) { m_action = std::move(action); }
    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }

    // Enters the refreshing state at once; the action runs on the next turn of the event loop, also
    // when the view is not shown yet.
    void beginRefreshing();
    // Shows a refresh whose load the caller sends itself; a pull's load still waiting to leave is dropped.
    void showRefreshing();
    void endRefreshing();

    QLabel *stateLabel() const { return m_label; }

    static QString idleText();       // "下拉可以刷新"
    static QString pullingText();    // "松开立即刷新"
    static QString refreshingText(); // "正在刷新数据中..."

Q_SIGNALS:
    void stateChanged(kit::RefreshHeader::State state);

private:
    void setState(State state);
    void onOffsetChanged();
    void onDragEnded();
    void place();

    ScrollView *m_scrollView;
    QLabel *m_label = nullptr;
    std::function<void()> m_action;
    State m_state = State::Idle;
    int m_actionGeneration = 0;
};

} // namespace kit
