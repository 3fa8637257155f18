#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;

namespace kit {
class RemoteImageView;
}

// What the picking panel reports to its screen.
class NameVerifyUploadingContainerDelegate {
public:
    virtual ~NameVerifyUploadingContainerDelegate() = default;
    virtual void uploadingPlaceholderClicked() = 0;
    virtual void uploadingConfirmClicked() = 0;
    virtual void uploadingCancelClicked() = 0;
};

// The panel of the tab "上传档案": one large button while empty; the previewed picture with "确认" and
// "取消" under it once one is set. It decides nothing: it reports the three taps to its delegate.
class NameVerifyUploadingContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal imageTopInset = 15;
    static constexpr qreal imageBottomInset = 15;
    static constexpr qreal bottomViewHeight = 30;

    explicit NameVerifyUploadingContainer(QWidget *parent = nullptr);

    // Held weakly; `delegate` must also be a NameVerifyUploadingContainerDelegate.
    void setDelegate(QObject *delegate) { m_delegate = delegate; }

    // The previewed picture (in memory only); none shows the empty state.
    const std::optional<QImage> &picture() const { return m_picture; }
    void setPicture(const std::optional<QImage> &picture);

    QPushButton *placeholderBtn() const { return m_placeholderBtn; }
    QWidget *contentView() const { return m_contentView; }
    QPushButton *confirmBtn() const { return m_confirmBtn; }
    QPushButton *cancelBtn() const { return m_cancelBtn; }
    kit::RemoteImageView *imgView() const { return m_imgView; }

private:
    void makePlaceholder();
    void makeContent();
    NameVerifyUploadingContainerDelegate *delegate() const;

    QPointer<QObject> m_delegate;
    std::optional<QImage> m_picture;
    QPushButton *m_placeholderBtn = nullptr;
    QWidget *m_contentView = nullptr;
    QWidget *m_contentBtnView = nullptr;
    QPushButton *m_confirmBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    kit::RemoteImageView *m_imgView = nullptr;
};
