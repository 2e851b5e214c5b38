/*
 * Sends JSON GET and POST requests through one QNetworkAccessManager and caps how much a reply may
 * download. Finished replies arrive in replyFinished(), which routes them by URL. URLs ending in
 * .dmia are delivered as raw bytes with their file name through dmiaReceived(). Other bodies are
 * parsed as a JSON array and emitted through jsonReceived() or a parsingError code. Transport,
 * size and SSL failures go to errorReceived(), and downloads also get downloadFailed(). The proxy
 * comes only from QSettings through applyProxy().
 */
#include "update/NetworkManager.h"

#include <QDebug>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QSslError>

namespace {
// Dynamic property set on a reply that was aborted for its size, so replyFinished() can tell it
// apart from other failures.
const char *const TooLargeProperty = "korvelTooLarge";

QNetworkRequest jsonRequest(const QString &url)
{
    // Tolerant mode accepts URLs with minor errors such as spaces. Every request, GET included, is
    // marked as JSON.
    QNetworkRequest request{QUrl(url, QUrl::TolerantMode)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    return request;
}
} // namespace

NetworkManager::NetworkManager(QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // This setting is static and application-wide. The system's proxy configuration is ignored, so
    // only the proxy set by applyProxy() applies.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    // Every reply ends in replyFinished(), so get() and post() only start requests.
    connect(m_manager, &QNetworkAccessManager::finished, this, &NetworkManager::replyFinished);
    connect(m_manager, &QNetworkAccessManager::sslErrors, this, &NetworkManager::onSslErrors);
    connect(m_manager, &QNetworkAccessManager::encrypted, this,
            [] { qDebug() << "SSL/TLS session has successfully completed the initial handshake"; });
}

bool NetworkManager::get(const QString &url)
{
    // Returns whether the reply is still running just after it is issued. The outcome, even when
    // this is false, comes through the signals.
    QNetworkReply *reply = m_manager->get(jsonRequest(url));
    watchSize(reply);
    return reply->isRunning();
}

bool NetworkManager::post(const QString &url, const QJsonDocument &document)
{
    QNetworkReply *reply =
        m_manager->post(jsonRequest(url), document.toJson(QJsonDocument::Indented));
    watchSize(reply);
    return reply->isRunning();
}

// A server that sends without end must not fill the memory.
void NetworkManager::watchSize(QNetworkReply *reply)
{
    // The connection's context is the reply itself, so the connection ends when the reply is
    // deleted. The property makes abort() run only once even if progress is reported again.
    // abort() ends the reply with an error, which replyFinished() reports as too large.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > MaxReplySize && !reply->property(TooLargeProperty).toBool()) {
            reply->setProperty(TooLargeProperty, true);
            reply->abort();
        }
    });
}

// Reads proxy_on, proxy_type (a QNetworkProxy::ProxyType number), host, port, user and password
// from QSettings. When proxy_on isn't 1, a default-constructed proxy replaces any earlier one.
// Returns whether the proxy is switched on.
bool NetworkManager::applyProxy()
{
    QSettings settings;
    QNetworkProxy proxy;
    const bool on = settings.value(QStringLiteral("proxy_on")).toInt() == 1;
    if (on) {
        proxy.setType(
            QNetworkProxy::ProxyType(settings.value(QStringLiteral("proxy_type")).toInt()));
        proxy.setHostName(settings.value(QStringLiteral("proxy_host")).toString());
        proxy.setPort(quint16(settings.value(QStringLiteral("proxy_port")).toInt()));
        proxy.setUser(settings.value(QStringLiteral("proxy_user")).toString());
        proxy.setPassword(settings.value(QStringLiteral("proxy_password")).toString());
    }
    m_manager->setProxy(proxy);
    return on;
}

QString NetworkManager::downloadName(const QUrl &url)
{
    // Returns the last path segment, so the path /files/a/b.dmia gives b.dmia.
    return url.path().section(QLatin1Char('/'), -1);
}

bool NetworkManager::isDownload(const QUrl &url)
{
    // Tests the last five characters of the whole URL, ignoring case. So x.DMIA counts as a
    // download, but x.dmia?v=1 does not and its reply is parsed as JSON.
    return url.toString().right(5).toLower() == QLatin1String(".dmia");
}

void NetworkManager::replyFinished(QNetworkReply *reply)
{
    // Replies are released here; the manager would keep them until it goes.
    reply->deleteLater();
    // deleteLater() only defers deletion, so the reply can still be read below.
    const QUrl url = reply->url();
    const bool download = isDownload(url);
    // Checked before error(), because the abort that set the property also leaves an error on the
    // reply.
    if (reply->property(TooLargeProperty).toBool()) {
        const QString text = tr("Reply is too large");
        emit errorReceived(text);
        if (download)
            emit downloadFailed(downloadName(url), text);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qCritical().noquote() << "Error: " + reply->errorString();
        emit errorReceived(reply->errorString());
        if (download)
            emit downloadFailed(downloadName(url), reply->errorString());
        return;
    }
    handleBody(reply, reply->readAll());
}

void NetworkManager::handleBody(QNetworkReply *reply, const QByteArray &body)
{
    if (isDownload(reply->url())) {
        // replyReceived() tells listeners whether the body is a download or JSON, before the
        // specific signal follows.
        emit replyReceived(true);
        emit dmiaReceived(downloadName(reply->url()), body);
        return;
    }
    emit replyReceived(false);
    // parsingError codes: 3 for invalid JSON, 0 for a null document, 1 for a non-array and 2 for
    // an empty array.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "NetworkManager::replyFinished error.errorString()=" << error.errorString()
                 << "of" << reply->url();
        emit parsingError(3);
    } else if (document.isNull()) {
        emit parsingError(0);
    } else if (!document.isArray()) {
        emit parsingError(1);
    } else if (document.array().isEmpty()) {
        emit parsingError(2);
    } else {
        emit jsonReceived(document.array());
    }
}

void NetworkManager::onSslErrors(QNetworkReply *, const QList<QSslError> &errors)
{
    // Messages are joined with ", " and the last separator is chopped off. With an empty list, the
    // chop removes the prefix's own trailing ": " instead.
    QString text = tr("SSL errors: ");
    for (const QSslError &error : errors)
        text += error.errorString() + QStringLiteral(", ");
    text.chop(2);
    emit errorReceived(text);
}
