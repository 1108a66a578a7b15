#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace oralnest::test {

/// Takes the telephone links that the app opens, in place of the desktop's dialler, while it lives.
class TelephoneLinks : public QObject {
    Q_OBJECT
public:
    TelephoneLinks();
    ~TelephoneLinks() override;

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace oralnest::test
