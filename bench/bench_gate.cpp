// The navigation gate on a 100,000-line antisite2.inf and a 1,000-line downloadext.qzb, beside
// grep -F -f on the same files.
//
//   build/bin/bench_gate [--runs 51]
//
// Build in Release. Writes both lists (the same every run, CR LF line ends, no line matching)
// into a temporary folder and times one navigation as a browser window examines it, with
// NavigationGate::examine (the block list, then the extensions), in process. Beside it, grep
// -F -f on each list with the address in a file, both greps added: the same search done by a tool
// built for it. grep is started with posix_spawn and timed by wall clock from start to exit,
// which includes its start-up and building its matcher from the patterns, work we too do at
// every navigation since we read the lists afresh. Each figure is the median of the runs; the
// files are in the page cache throughout, as they have just been written and every command
// runs once before it is timed.

#include "AntiSite.h"
#include "BenchSupport.h"
#include "DownloadExtensions.h"
#include "NavigationGate.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>


namespace {
constexpr int PrefixLines = 100'000;
constexpr int ExtensionLines = 1'000;

// A news article with a query, the kind of address followed from a link.
constexpr char Address[] =
    "https://www.dailyharbour-news.co.uk/world/2024/06/11/harbour-strike-talks-resume-48213."
    "html?utm_source=homepage&utm_medium=topstories#comments";

// Address prefixes as an anti-site list collects them: whole sites under several schemes and
// subdomains, some narrowed to a path, a few with ports, capitals or non-ASCII host names.
class PrefixMaker
{
public:
    QByteArray next()
    {
        static const char *const Schemes[] = {"http://",  "http://", "https://", "https://",
                                              "https://", "ftp://",  "http://",  "https://"};
        static const char *const Subdomains[] = {"www.", "www.",    "",     "",
                                                 "m.",   "ads.",    "cdn.", "track.",
                                                 "img.", "static.", "go.",  "click."};
        static const char *const Syllables[] = {
            "ka", "lo",  "mi",  "ne",  "ra",  "to",  "vi",  "su",  "de",  "pa",  "go",  "li",
            "ba", "che", "tor", "qua", "zen", "max", "net", "web", "sky", "sol", "bet", "win"};
        static const char *const Domains[] = {"com",  "org",    "net", "de", "co.uk", "io",
                                              "fr",   "nl",     "ru",  "it", "biz",   "xyz",
                                              "info", "com.au", "ca",  "es", "top",   "cn"};
        static const char *const Words[] = {
            "ads",   "banner", "popup",  "track",  "click", "promo",  "casino",
            "poker", "offer",  "win",    "free",   "video", "chat",   "dating",
            "loans", "pills",  "affil",  "ref",    "go",    "out",    "count",
            "stats", "pixel",  "beacon", "widget", "embed", "iframe", "redirect"};

        QByteArray prefix = Schemes[below(std::size(Schemes))];
        prefix += Subdomains[below(std::size(Subdomains))];
        const int syllables = 2 + int(below(4));
        for (int i = 0; i < syllables; ++i)
            prefix += Syllables[below(std::size(Syllables))];
        if (below(4) == 0)
            prefix += (below(2) ? "-" : "") + QByteArray::number(below(10'000));
        if (below(300) == 0)
            prefix += "\xc3\xa9"; // a non-ASCII host name as typed
        prefix += '.';
        prefix += Domains[below(std::size(Domains))];
        if (below(40) == 0)
            prefix += ':' + QByteArray::number(8000 + below(1000));
        switch (below(10)) {
        case 0:
        case 1:
        case 2: prefix += '/'; break;
        case 3:
        case 4: {
            const int segments = 1 + int(below(3));
            for (int i = 0; i < segments; ++i) {
                prefix += '/';
                prefix += Words[below(std::size(Words))];
                if (below(3) == 0)
                    prefix += QByteArray::number(below(1000));
            }
            if (below(3) == 0)
                prefix += below(2) ? ".php?id=" : "/";
            break;
        }
        default: break;
        }
        if (below(100) == 0)
            prefix = prefix.toUpper();
        return prefix;
    }

    QByteArray nextExtension()
    {
        static const char *const Known[] = {
            ".zip", ".tar.gz", ".tgz", ".tar.bz2", ".tar.xz", ".7z",  ".rar", ".exe", ".msi",
            ".dmg", ".iso",    ".img", ".deb",     ".rpm",    ".apk", ".jar", ".bin", ".cab",
            ".mp3", ".flac",   ".ogg", ".wav",     ".avi",    ".mkv", ".mp4", ".mov", ".wmv",
            ".doc", ".docx",   ".xls", ".xlsx",    ".ppt",    ".odt", ".ods", ".psd", ".torrent"};
        if (m_known < std::size(Known))
            return Known[m_known++];
        static const char Letters[] = "abcdefghijklmnopqrstuvwxyz";
        QByteArray made = ".";
        const int letters = 1 + int(below(3));
        for (int i = 0; i < letters; ++i)
            made += Letters[below(26)];
        if (below(2) == 0)
            made += QByteArray::number(below(1000));
        return made;
    }

private:
    quint64 below(quint64 bound) { return m_random() % bound; }

    std::mt19937_64 m_random{20240611};
    size_t m_known = 0;
};

// Writes lines with CR LF ends; lines in the address anywhere are left out, so that grep,
// which matches anywhere in the address, finds nothing either.
bool writeList(const QString &path, int count, const std::function<QByteArray()> &make,
               qsizetype *bytes)
{
    const QByteArray address(Address);
    QByteArray content;
    for (int written = 0; written < count;) {
        const QByteArray line = make();
        if (address.contains(line))
            continue;
        content += line + "\r\n";
        ++written;
    }
    QFile out(path);
    *bytes = content.size();
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = Bench::runsArgument(51);

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 2;
    }
    const QString prefixesPath = folder.filePath(AntiSite::PrefixesFile);
    const QString extensionsPath = folder.filePath(DownloadExtensions::FileName);
    const QString addressPath = folder.filePath("address.txt");
    PrefixMaker maker;
    qsizetype prefixBytes = 0;
    qsizetype extensionBytes = 0;
    QFile addressFile(addressPath);
    if (!writeList(
            prefixesPath, PrefixLines, [&] { return maker.next(); }, &prefixBytes) ||
        !writeList(
            extensionsPath, ExtensionLines, [&] { return maker.nextExtension(); },
            &extensionBytes) ||
        !addressFile.open(QIODevice::WriteOnly) ||
        addressFile.write(QByteArray(Address) + '\n') < 0) {
        std::fprintf(stderr, "cannot write the lists\n");
        return 2;
    }
    addressFile.close();
    std::printf("%s: %d lines, %.2f MB; %s: %d lines, %.1f kB; %d cores; median of %d runs\n"
                "address: %s\n",
                AntiSite::PrefixesFile, PrefixLines, double(prefixBytes) / 1e6,
                DownloadExtensions::FileName, ExtensionLines, double(extensionBytes) / 1e3,
                QThread::idealThreadCount(), runs, Address);

    const QString programFolder = folder.path();
    const QString address = QString::fromLatin1(Address);
    const QByteArray prefixesFile = QFile::encodeName(prefixesPath);
    const QByteArray extensionsFile = QFile::encodeName(extensionsPath);
    const QByteArray addressTarget = QFile::encodeName(addressPath);
    const QList<QByteArray> grepPrefixes = {"grep", "-F", "-f", prefixesFile, "--", addressTarget};
    const QList<QByteArray> grepExtensions = {"grep",         "-F", "-f",
                                              extensionsFile, "--", addressTarget};

    // Both sides must agree that nothing matches, or the timings compare different work.
    const AntiSite::Verdict site = AntiSite::examine(programFolder, address);
    const DownloadExtensions::Verdict extension =
        DownloadExtensions::examine(programFolder, address);
    if (site != AntiSite::Verdict::Passed || extension != DownloadExtensions::Verdict::Passed ||
        Bench::runTool(grepPrefixes) != 1 || Bench::runTool(grepExtensions) != 1) {
        std::fprintf(stderr, "a list matches the address\n");
        return 2;
    }

    const double grepSite = Bench::median(runs, [&] { Bench::runTool(grepPrefixes); });
    const double grepExtension = Bench::median(runs, [&] { Bench::runTool(grepExtensions); });
    const double oursSite = Bench::median(runs, [&] { AntiSite::examine(programFolder, address); });
    const double oursExtension =
        Bench::median(runs, [&] { DownloadExtensions::examine(programFolder, address); });
    const double navigation =
        Bench::median(runs, [&] { NavigationGate::examine(programFolder, address); });

    Bench::report("AntiSite::examine", oursSite, "grep -F -f antisite2.inf", grepSite, 1.0);
    Bench::report("DownloadExtensions::examine", oursExtension, "grep -F -f downloadext.qzb",
                  grepExtension, 1.0);
    Bench::report("one navigation examined", navigation, "both greps", grepSite + grepExtension,
                  1.0);
    return 0;
}
