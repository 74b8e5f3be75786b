// A stand-in for the desktop portal's GlobalShortcuts interface, run by the portal tests on
// their private session bus. It answers the way the real portal does (a Request object per
// call, its Response signal after the method's reply), prints every call it receives as one
// line of tab-separated fields on stdout, and takes commands on stdin:
//   activate ID | deactivate ID      the shortcut ID of the session fires or ends
//   activate-elsewhere ID            ID fires in another application's session
// Options change its answers:
//   --create-response N | --bind-response N   the Response code (0 accepts, 1 the user declined)
//   --bind-error        BindShortcuts fails with a D-Bus error
//   --bind-nothing      BindShortcuts succeeds with no shortcut bound
//   --close-after-bind  the portal closes the session once the shortcut is bound
//   --without-shortcuts the portal has no GlobalShortcuts interface

#include <unistd.h>
#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include "shell/portal_shortcut_list.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

void print(const QStringList& fields) {
  std::printf("%s\n", qPrintable(fields.join(u'\t')));
  // Stdout is fully buffered on a pipe; without the flush a printed call could stay unseen by the
  // reading process.
  std::fflush(stdout);
}

// main() fills these by position, so the order of the fields must match the initialiser there.
struct Answers {
  uint create_response = 0;
  uint bind_response = 0;
  bool bind_error = false;
  bool bind_nothing = false;
  bool close_after_bind = false;
};

class Session : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")

 public:
  explicit Session(QString path) : path_(std::move(path)) {}

 signals:
  void Closed(const QVariantMap& details);

 public slots:
  void Close() {
    print({QStringLiteral("Close"), QStringLiteral("session=") + path_});
    QDBusConnection::sessionBus().unregisterObject(path_);
    // Deferred because the object is still executing its own slot; afterwards the QPointer that
    // GlobalShortcuts holds becomes null.
    deleteLater();
  }

 private:
  QString path_;
};

// Host apps name themselves before their first portal call.
class Registry : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.host.portal.Registry")

 public:
  // As a child of the portal object, the adaptor is exported on the same path through
  // ExportAdaptors and is deleted with its parent.
  explicit Registry(QObject* portal) : QDBusAbstractAdaptor(portal) {}

 public slots:
  void Register(const QString& app_id, const QVariantMap&) {
    print({QStringLiteral("Register"), QStringLiteral("app_id=") + app_id});
  }
};

// Holds one session at a time: CreateSession sets session_, and the activation commands signal for
// it. QDBusContext supplies the message being handled, so methods that need the sender or send an
// error work only inside a D-Bus call.
class GlobalShortcuts : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
  Q_PROPERTY(uint version READ version)

 public:
  explicit GlobalShortcuts(Answers answers) : answers_(answers) {}

  uint version() const { return 1; }

  // Turns a stdin command into a signal. Each signal gets a timestamp one higher than the last,
  // starting at 1, and an unknown command does nothing.
  void run(const QString& command, const QString& id) {
    if (command == QStringLiteral("activate")) {
      emit Activated(QDBusObjectPath(session_), id, ++timestamp_, {});
    } else if (command == QStringLiteral("deactivate")) {
      emit Deactivated(QDBusObjectPath(session_), id, ++timestamp_, {});
    } else if (command == QStringLiteral("activate-elsewhere")) {
      // A path other than session_, so a client has to compare the handle and ignore this one,
      // even when the id matches.
      emit Activated(QDBusObjectPath(kPath + QStringLiteral("/session/1_999/other")), id,
                     ++timestamp_, {});
    }
  }

 public slots:
  // Builds the session path from the caller and its token: sender ":1.42" with token "t1" gives
  // kPath followed by /session/1_42/t1. The method itself returns the request path; the session
  // path comes later, in the Response.
  QDBusObjectPath CreateSession(const QVariantMap& options) {
    const QString sender = escaped_sender();
    session_ =
        QStringLiteral("%1/session/%2/%3")
            .arg(kPath, sender, options.value(QStringLiteral("session_handle_token")).toString());
    session_object_ = new Session(session_);
    QDBusConnection::sessionBus().registerObject(
        session_, session_object_,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    print(
        {QStringLiteral("CreateSession"),
         QStringLiteral("handle_token=") + options.value(QStringLiteral("handle_token")).toString(),
         QStringLiteral("session_handle_token=") +
             options.value(QStringLiteral("session_handle_token")).toString(),
         QStringLiteral("session=") + session_});
    // The portal's session handle result is a string.
    return respond(options, answers_.create_response,
                   {{QStringLiteral("session_handle"), session_}});
  }

  // Prints the call first, so that refused calls show too; then answers with an error, or with a
  // request path and a later Response carrying the bound list.
  QDBusObjectPath BindShortcuts(const QDBusObjectPath& session,
                                const QList<qq::PortalShortcut>& shortcuts,
                                const QString& parent_window, const QVariantMap& options) {
    QStringList fields{
        QStringLiteral("BindShortcuts"), QStringLiteral("session=") + session.path(),
        QStringLiteral("parent_window=") + parent_window,
        QStringLiteral("handle_token=") + options.value(QStringLiteral("handle_token")).toString(),
        QStringLiteral("count=%1").arg(shortcuts.size())};
    for (const qq::PortalShortcut& shortcut : shortcuts) {
      fields << QStringLiteral("id=") + shortcut.id
             << QStringLiteral("description=") +
                    shortcut.properties.value(QStringLiteral("description")).toString()
             << QStringLiteral("preferred_trigger=") +
                    shortcut.properties.value(QStringLiteral("preferred_trigger")).toString();
    }
    print(fields);
    if (answers_.bind_error) {
      // sendErrorReply marks the reply as delayed, so Qt doesn't also send the empty path returned
      // next.
      sendErrorReply(QDBusError::AccessDenied, QStringLiteral("shortcuts are not allowed"));
      return {};
    }
    // Stays empty with bind_nothing, while the code still comes from bind_response: success and a
    // bound shortcut are separate facts for the client.
    qq::PortalShortcutList bound;
    if (!answers_.bind_nothing) {
      for (const qq::PortalShortcut& shortcut : shortcuts) {
        bound.append({shortcut.id,
                      {{QStringLiteral("description"),
                        shortcut.properties.value(QStringLiteral("description"))},
                       {QStringLiteral("trigger_description"), QStringLiteral("Ctrl+Shift+M")}}});
      }
    }
    const QDBusObjectPath request =
        respond(options, answers_.bind_response,
                {{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}});
    if (answers_.close_after_bind) {
      // Queued after the Response timer in respond(), so Closed goes out second. With the session
      // as context, the callback is dropped if the session is deleted first.
      QTimer::singleShot(0, session_object_, [this] { emit session_object_->Closed({}); });
    }
    return request;
  }

 signals:
  void Activated(const QDBusObjectPath& session_handle, const QString& shortcut_id,
                 qulonglong timestamp, const QVariantMap& options);
  void Deactivated(const QDBusObjectPath& session_handle, const QString& shortcut_id,
                   qulonglong timestamp, const QVariantMap& options);

 private:
  QString escaped_sender() const {
    // Drops the leading colon of the unique bus name and turns dots into underscores: ":1.42"
    // becomes "1_42", which an object path allows.
    QString sender = message().service().mid(1);
    return sender.replace(u'.', u'_');
  }

  // The request object of a call; its Response follows the method's reply.
  QDBusObjectPath respond(const QVariantMap& options, uint code, const QVariantMap& results) {
    // Worked out now, since message() belongs to the current call; the timer runs later and gets
    // copies of all it needs.
    const QString request =
        QStringLiteral("%1/request/%2/%3")
            .arg(kPath, escaped_sender(), options.value(QStringLiteral("handle_token")).toString());
    // A zero timer fires only back in the event loop, when the slot has returned and its reply is
    // sent.
    QTimer::singleShot(0, this, [request, code, results] {
      QDBusMessage response = QDBusMessage::createSignal(
          request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
      response << code << results;
      QDBusConnection::sessionBus().send(response);
    });
    return QDBusObjectPath(request);
  }

  Answers answers_;
  QString session_;
  QPointer<Session> session_object_;
  qulonglong timestamp_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  const QCommandLineOption create_response(QStringLiteral("create-response"), {}, "N");
  const QCommandLineOption bind_response(QStringLiteral("bind-response"), {}, "N");
  const QCommandLineOption bind_error(QStringLiteral("bind-error"));
  const QCommandLineOption bind_nothing(QStringLiteral("bind-nothing"));
  const QCommandLineOption close_after_bind(QStringLiteral("close-after-bind"));
  const QCommandLineOption without_shortcuts(QStringLiteral("without-shortcuts"));
  parser.addOptions({create_response, bind_response, bind_error, bind_nothing, close_after_bind,
                     without_shortcuts});
  parser.process(app);

  // Needed before a list of shortcuts can cross the bus, as Qt must know how to marshal the type.
  qq::register_portal_shortcut_types();
  QDBusConnection bus = QDBusConnection::sessionBus();
  // toUInt() gives 0 for an option left out or not numeric, which stands for acceptance.
  const Answers answers{parser.value(create_response).toUInt(),
                        parser.value(bind_response).toUInt(), parser.isSet(bind_error),
                        parser.isSet(bind_nothing), parser.isSet(close_after_bind)};
  GlobalShortcuts portal(answers);
  new Registry(&portal);
  // Takes the path when the shortcuts are left out, so the service exists but calls to that
  // interface fail. Registry isn't exported either then.
  QObject other_portals;
  const bool exported =
      parser.isSet(without_shortcuts)
          ? bus.registerObject(kPath, &other_portals)
          : bus.registerObject(kPath, &portal,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                   QDBusConnection::ExportAllProperties |
                                   QDBusConnection::ExportAdaptors);
  // The name is claimed last, so whoever sees the service appear finds its object in place.
  if (!exported || !bus.registerService(kService)) {
    std::fprintf(stderr, "cannot offer the portal: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }

  QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&commands, &QSocketNotifier::activated, &portal, [&] {
    // Each read is handled by itself, up to 256 bytes, so a command has to arrive whole.
    char buffer[256];
    const ssize_t size = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // Zero means stdin was closed, which lets the fake end along with the process that drives it.
    if (size <= 0) {
      QCoreApplication::quit();
      return;
    }
    for (const QString& line : QString::fromUtf8(buffer, size).split(u'\n', Qt::SkipEmptyParts)) {
      const QStringList words = line.split(u' ');
      if (words.size() == 2) portal.run(words[0], words[1]);
    }
  });
  // Printed when the service is registered and stdin is watched, so a reader may start calling
  // after this line.
  print({QStringLiteral("ready")});
  return QCoreApplication::exec();
}

#include "fake_portal.moc"
