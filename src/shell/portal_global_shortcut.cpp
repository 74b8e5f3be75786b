#include "shell/portal_global_shortcut.h"

#include <algorithm>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMetaObject>
#include <QVariantList>

#include "shell/accelerator.h"
#include "shell/portal_shortcut_list.h"

namespace qq {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kSessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString kRegistryInterface = QStringLiteral("org.freedesktop.host.portal.Registry");
const QString kShortcutId = QStringLiteral("quick-clean");
const QString kShortcutDescription = QStringLiteral("Clean the clipboard");
// A portal the bus starts on demand needs a moment; start-up waits no longer than this.
constexpr int kProbeTimeoutMs = 3000;

// The codes of org.freedesktop.portal.Request::Response.
constexpr uint kResponseSuccess = 0;
constexpr uint kResponseCancelled = 1;

// CreateSession's results carry the session handle as a string; accept an object path too.
QString session_path(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
    return value.value<QDBusObjectPath>().path();
  }
  return value.toString();
}

// BindShortcuts' results list the shortcuts the user accepted; a portal that leaves the list
// out bound them all.
bool binds(const QVariantMap& results, const QString& id) {
  const auto listed = results.find(QStringLiteral("shortcuts"));
  if (listed == results.end()) return true;
  PortalShortcutList shortcuts;
  listed->value<QDBusArgument>() >> shortcuts;
  return std::any_of(shortcuts.begin(), shortcuts.end(),
                     [&](const PortalShortcut& shortcut) { return shortcut.id == id; });
}

// Follows the portal's Request pattern: each call names its request object through
// "handle_token", the answer comes as that object's Response signal.
class PortalGlobalShortcut final : public GlobalShortcut {
  Q_OBJECT

 public:
  PortalGlobalShortcut() : bus_(QDBusConnection::sessionBus()) { register_portal_shortcut_types(); }

  ~PortalGlobalShortcut() override { close_session(); }

  std::optional<ShellError> register_shortcut(const QString& accelerator) override {
    const auto trigger = portal_trigger(accelerator);
    if (!trigger) {
      return ShellError{
          QStringLiteral("the global shortcut %1 has no portal trigger").arg(accelerator)};
    }
    trigger_ = *trigger;
    if (!bus_.isConnected()) {
      // Reported once the caller has finished setting up, like every later failure.
      QMetaObject::invokeMethod(
          this, [this] { fail(QStringLiteral("there is no session bus")); }, Qt::QueuedConnection);
      return std::nullopt;
    }
    register_app_then_create_session();
    return std::nullopt;
  }

 private slots:
  void on_response(uint code, const QVariantMap& results) {
    stop_listening();
    if (code != kResponseSuccess) {
      fail(code == kResponseCancelled
               ? QStringLiteral("the user declined it")
               : QStringLiteral("the portal ended the request (response %1)").arg(code));
      return;
    }
    if (stage_ == Stage::CreatingSession) {
      session_ = session_path(results.value(QStringLiteral("session_handle")));
      if (session_.isEmpty()) {
        fail(QStringLiteral("the portal created no session"));
        return;
      }
      bus_.connect(kPortalService, kPortalPath, kShortcutsInterface, QStringLiteral("Activated"),
                   this, SLOT(on_activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
      bus_.connect(kPortalService, session_, kSessionInterface, QStringLiteral("Closed"), this,
                   SLOT(on_session_closed(QVariantMap)));
      stage_ = Stage::Binding;
      const PortalShortcutList shortcuts{{kShortcutId,
                                          {{QStringLiteral("description"), kShortcutDescription},
                                           {QStringLiteral("preferred_trigger"), trigger_}}}};
      request(QStringLiteral("BindShortcuts"),
              {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts),
               QString()},
              {});
    } else if (stage_ == Stage::Binding) {
      if (binds(results, kShortcutId)) {
        stage_ = Stage::Bound;
      } else {
        fail(QStringLiteral("the user left it unassigned"));
      }
    }
  }

  // The portal ends sessions by itself too, for instance when the user revokes the shortcut.
  void on_session_closed(const QVariantMap&) {
    forget_session();
    fail(QStringLiteral("the portal closed the session"));
  }

  void on_activated(const QDBusObjectPath& session, const QString& id, qulonglong,
                    const QVariantMap&) {
    if (stage_ == Stage::Bound && session.path() == session_ && id == kShortcutId) emit pressed();
  }

 private:
  enum class Stage { Idle, CreatingSession, Binding, Bound, Failed };

  // Names the app to the portal by its desktop file, as unsandboxed apps do before their
  // first portal call; portals without the registry or an app without a desktop file name
  // go on unnamed.
  void register_app_then_create_session() {
    const QString app_id = QGuiApplication::desktopFileName();
    if (app_id.isEmpty()) {
      create_session();
      return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, kRegistryInterface, QStringLiteral("Register"));
    call << app_id << QVariantMap();
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
              finished->deleteLater();
              create_session();
            });
  }

  void create_session() {
    stage_ = Stage::CreatingSession;
    request(QStringLiteral("CreateSession"), {},
            {{QStringLiteral("session_handle_token"), QStringLiteral("quietquill")}});
  }

  // Calls a GlobalShortcuts method whose answer comes through a Request object. The expected
  // request path is watched before the call so its Response cannot slip past.
  void request(const QString& method, QVariantList arguments, QVariantMap options) {
    const QString token = QStringLiteral("quietquill%1").arg(++requests_);
    options.insert(QStringLiteral("handle_token"), token);
    QString sender = bus_.baseService().mid(1);
    sender.replace(u'.', u'_');
    const QString expected = QStringLiteral("%1/request/%2/%3").arg(kPortalPath, sender, token);
    listen_to(expected);

    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kShortcutsInterface, method);
    arguments.append(options);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method, expected](QDBusPendingCallWatcher* finished) {
              finished->deleteLater();
              const QDBusPendingReply<QDBusObjectPath> reply = *finished;
              if (reply.isError()) {
                fail(QStringLiteral("%1 failed: %2").arg(method, reply.error().message()));
              } else if (request_path_ == expected && reply.value().path() != expected) {
                // Portals older than handle_token choose the path themselves.
                listen_to(reply.value().path());
              }
            });
  }

  void listen_to(const QString& request_path) {
    stop_listening();
    bus_.connect(kPortalService, request_path, kRequestInterface, QStringLiteral("Response"), this,
                 SLOT(on_response(uint, QVariantMap)));
    request_path_ = request_path;
  }

  void stop_listening() {
    if (request_path_.isEmpty()) return;
    bus_.disconnect(kPortalService, request_path_, kRequestInterface, QStringLiteral("Response"),
                    this, SLOT(on_response(uint, QVariantMap)));
    request_path_.clear();
  }

  void forget_session() {
    bus_.disconnect(kPortalService, kPortalPath, kShortcutsInterface, QStringLiteral("Activated"),
                    this, SLOT(on_activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    bus_.disconnect(kPortalService, session_, kSessionInterface, QStringLiteral("Closed"), this,
                    SLOT(on_session_closed(QVariantMap)));
    session_.clear();
  }

  void close_session() {
    if (session_.isEmpty()) return;
    bus_.asyncCall(QDBusMessage::createMethodCall(kPortalService, session_, kSessionInterface,
                                                  QStringLiteral("Close")));
    forget_session();
  }

  void fail(const QString& reason) {
    if (stage_ == Stage::Failed) return;
    stage_ = Stage::Failed;
    stop_listening();
    close_session();
    emit unavailable(reason);
  }

  QDBusConnection bus_;
  QString trigger_;
  QString request_path_;
  QString session_;
  Stage stage_ = Stage::Idle;
  int requests_ = 0;
};

}  // namespace

std::optional<QString> portal_trigger(const QString& accelerator) {
  const auto parsed = parse_accelerator(accelerator);
  const auto* keys = std::get_if<Accelerator>(&parsed);
  if (keys == nullptr) return std::nullopt;
  QString trigger;
  if (keys->command_or_control || keys->control) trigger += QStringLiteral("CTRL+");
  if (keys->alt) trigger += QStringLiteral("ALT+");
  if (keys->shift) trigger += QStringLiteral("SHIFT+");
  // xkbcommon names a letter key by its lower-case keysym.
  trigger += QChar(char16_t(keys->letter - 'A' + 'a'));
  return trigger;
}

bool global_shortcuts_portal_available() {
  // A connection of its own: the app's connection must meet the portal first with Register.
  const QString name = QStringLiteral("quietquill-portal-probe");
  bool available = false;
  {
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    QDBusMessage get = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kShortcutsInterface << QStringLiteral("version");
    const QDBusMessage reply = bus.call(get, QDBus::Block, kProbeTimeoutMs);
    available = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                reply.arguments().constFirst().value<QDBusVariant>().variant().toUInt() >= 1;
  }
  QDBusConnection::disconnectFromBus(name);
  return available;
}

std::unique_ptr<GlobalShortcut> make_portal_global_shortcut() {
  return std::make_unique<PortalGlobalShortcut>();
}

}  // namespace qq

#include "portal_global_shortcut.moc"
