// Loading a settings file of many sections, as a damaged or hostile file
// may hold: 40 000 and 200 000 sections under one key, and 200 000 values.
#include "BenchTable.h"
#include "VURRegistry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// {"format": ..., "root": {"name": "", "keys": [{"name": "Sn", "values": [...]}, ...]}}
QByteArray SettingsWithSections(int sections, int valuesEach)
{
    // Builds the JSON text directly, one key per section. For example, SettingsWithSections(2, 1)
    // gives keys
    // [{"name":"Section0","values":[{"name":"V0","type":"dword","data":1}]},{"name":"Section1",...}].
    // A comma comes before every entry but the first.
    QByteArray json = R"({"format":"Quill::MIZ settings","root":{"name":"","keys":[)";
    for (int i = 0; i < sections; ++i) {
        json += (i ? ",{" : "{") + QByteArray(R"("name":"Section)") + QByteArray::number(i) + R"(","values":[)";
        for (int v = 0; v < valuesEach; ++v)
            json += (v ? "," : "") + QByteArray(R"({"name":"V)") + QByteArray::number(v) + R"(","type":"dword","data":1})";
        json += "]}";
    }
    json += "]}}";
    return json;
}

// Writing the file stays outside the timing. The clock covers constructing the store from the file
// plus one section lookup.
double LoadMs(const QString &fileName, const QByteArray &json)
{
    QFile file(fileName);
    (void)file.open(QIODevice::WriteOnly);
    file.write(json);
    file.close();
    QElapsedTimer clock;
    clock.start();
    TVURRegistry store(fileName);
    (void)store.SectionExists(QStringLiteral("Section1"));
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("settings.json"));
    TBenchTable table("settings");
    // Each call overwrites the same file name, so every load reads only its own content.
    table.Below("settings file of 40 000 sections, loaded", LoadMs(name, SettingsWithSections(40000, 1)), "ms", 1000, 0);
    table.Below("settings file of 200 000 sections, loaded", LoadMs(name, SettingsWithSections(200000, 1)), "ms", 5000, 0);
    table.Detail("one section of 200 000 values, loaded", LoadMs(name, SettingsWithSections(1, 200000)), "ms", 0);
    // Exit code 1 when Print returns false.
    return table.Print() ? 0 : 1;
}
