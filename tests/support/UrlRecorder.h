// UrlRecorder.h: stands in for the system's opener of addresses and records what it is handed.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Takes over opening addresses of these schemes until destroyed.
    explicit UrlRecorder(const QStringList& schemes);
    ~UrlRecorder() override;
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;

    QList<QUrl> opened;
    QStringList* log = nullptr; // gets "open" at each address, to order it among other events

public slots:
    void open(const QUrl& url);

private:
    QStringList m_schemes;
};
