#pragma once

#include <QWidget>

class QLabel;

// One tip row: a success or failure icon and the tip text beside it.
class RegisterTipsView : public QWidget {
    Q_OBJECT
public:
    explicit RegisterTipsView(QWidget *parent = nullptr);

    bool isSuccess() const { return m_isSuccess; }
    void setSuccess(bool success);
    QString content() const { return m_content; }
    void setContent(const QString &content);

    QLabel *statusView() const { return m_statusView; }
    QLabel *contentLbl() const { return m_contentLbl; }
    // "MineRegisterSuccess" or "MineRegisterFailure".
    QString statusImageName() const;

private:
    bool m_isSuccess = false;
    QString m_content;
    QLabel *m_statusView = nullptr;
    QLabel *m_contentLbl = nullptr;
};
