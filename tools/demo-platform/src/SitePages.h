#pragma once

#include <QString>
#include <QStringList>

// The HTML of the platform's web pages. Every text that comes from a request is escaped here.
namespace SitePages {
QString index();
QString chat(const QString &topic);
QString lobby(int platformId, const QString &platformName, const QStringList &gameLinks);
QString game(const QString &platformName, const QString &gameCode);
QString tokenRejected();
QString payment(const QString &order, const QString &channel, const QString &amount, bool paid);
QString paymentRefused();
QString site(const QString &path);
QString antiHijackHelp();
QString mailVerified(bool ok);
QString notFound(const QString &path);
} // namespace SitePages
