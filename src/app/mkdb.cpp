// Makes the template databases from the schema steps built into the program:
//   virel-mkdb --sqlite-dir DIR                     every SQLite template file into DIR
//   virel-mkdb --pg-server SRC [--pg-user U] --pg KIND=DBNAME ...   PostgreSQL databases
// The PostgreSQL password, when one is needed, comes from the PGPASSWORD environment.
#include "core/template_data.h"
#include "platform/db/dbtool.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString sqliteDir, pgServer, pgUser;
    QStringList pgTargets;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--sqlite-dir")) { sqliteDir = next; ++i; }
        else if (a == QLatin1String("--pg-server")) { pgServer = next; ++i; }
        else if (a == QLatin1String("--pg-user")) { pgUser = next; ++i; }
        else if (a == QLatin1String("--pg")) { pgTargets << next; ++i; }
        else if (a == QLatin1String("--data")) { ++i; } // the steps are built in; kept for the build's dependency
        else { std::fprintf(stderr, "unknown argument: %s\n", qPrintable(a)); return 2; }
    }
    QString error;
    if (!sqliteDir.isEmpty()) {
        QDir().mkpath(sqliteDir);
        for (const QString &kind : TemplateData::Kinds()) {
            const QString path = QDir(sqliteDir).filePath(TemplateData::FileName(kind));
            if (!TemplateData::MakeSqlite(kind, path, &error)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
                return 1;
            }
        }
    }
    if (!pgTargets.isEmpty()) {
        DbTool server;
        server.DBType = DbTool::PostgreSQL;
        server.Source = pgServer;
        server.User = pgUser;
        server.Password = qEnvironmentVariable("PGPASSWORD");
        server.DatabaseName = QStringLiteral("postgres");
        if (!server.Open()) {
            std::fprintf(stderr, "server: %s\n", qPrintable(server.LastError()));
            return 1;
        }
        for (const QString &t : pgTargets) {
            const QString kind = t.section(QLatin1Char('='), 0, 0);
            const QString name = t.section(QLatin1Char('='), 1);
            if (!TemplateData::MakePostgres(server, kind, name, true, &error)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
                return 1;
            }
        }
    }
    return 0;
}
