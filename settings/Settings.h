#pragma once

#include <QObject>
#include <QString>
#include <optional>

class SecretStore;

// The main program's preferences as read from data.qzb. Text fields hold the file's text as
// read; an empty colour or proxy field means "not set".
struct Settings
{
    QString TextColor;
    QString LinkColor;
    QString PageBackColor;
    QString HomePage;
    QString SearchPage;
    QString ProxyServer;
    QString ProxyPort;
    QString ProxyUser;
    QString ProxyPassword;
    QString StartStyle;
    QString CookiePolicy; // "0" always, "1" never, "2" this run only
    QString DownloadDir;
    QString CookieDir;
    bool ShowImages = false;
    bool HideFrames = false; // true when frames are not shown

    bool operator==(const Settings &) const = default;
};

// Reads programFolder's data.qzb into settings. A missing file leaves every field as it was;
// a short file leaves the fields of its missing lines alone. An empty line 10 after a user
// name stands for the password the store keeps: storedPassword when the caller knows it
// (it has just saved it), otherwise what secrets answers.
void LoadSettings(Settings &settings, const QString &programFolder, SecretStore *secrets = nullptr,
                  const std::optional<QString> &storedPassword = std::nullopt);

// The port the browser uses for a line 8 text: the number when it is a whole number from 1
// to 65535, otherwise "80".
QString ProxyPortFromLine(const QString &line);

// The one Settings record of the running program, with the folder it is read from.
// changed() follows every load, so windows can bring their views in step at once.
class ProgramSettings : public QObject
{
    Q_OBJECT
public:
    explicit ProgramSettings(const QString &programFolder, QObject *parent = nullptr);

    const Settings &value() const { return m_value; }
    QString programFolder() const { return m_folder; }
    // Where load() finds the proxy password when data.qzb leaves it out; none by default.
    void setSecretStore(SecretStore *secrets) { m_secrets = secrets; }
    SecretStore *secretStore() const { return m_secrets; }

    // LoadSettings into the record, then changed(). storedPassword as for LoadSettings.
    void load(const std::optional<QString> &storedPassword = std::nullopt);
    // For tests and callers that build the record themselves.
    void replace(const Settings &settings);

Q_SIGNALS:
    void changed();

private:
    QString m_folder;
    SecretStore *m_secrets = nullptr;
    Settings m_value;
};
