// Scores audio files as the app would: each stdin line is "PATH<TAB>REFERENCE" (alternatives joined by "|");
// each output line is the alternative's index, a tab and the marks.
#include "native/scorer/scorer.h"
#include "scorer/audio_file.h"
#include "scorer/tool_support.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace {

/// The app's reference filter: sentence marks become blanks, blank runs collapse, ends are trimmed.
QString filterReference(QString text) {
    static const QRegularExpression marks("[.,?!;:\"()]");
    static const QRegularExpression blanks("\\s+");
    return text.replace(marks, " ").replace(blanks, " ").trimmed();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto scorer = oralnest::Scorer::load(oralnest::scoring::modelsFolder());
    if (!scorer)
        return 1;
    QTextStream in(stdin), out(stdout);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0) {
            out << "-1\t\n" << Qt::flush;
            continue;
        }
        QStringList alternatives;
        for (const QString& alternative : line.mid(tab + 1).split('|'))
            alternatives << filterReference(alternative);
        const auto samples = oralnest::scoring::readAudio16k(line.left(tab));
        oralnest::ScoreResult result;
        if (samples)
            result = scorer->score(*samples, alternatives);
        else
            std::fprintf(stderr, "cannot read %s\n", qPrintable(line.left(tab)));
        QStringList marks;
        for (int m : result.marks)
            marks << QString::number(m);
        out << result.alternative << '\t' << marks.join(' ') << '\n' << Qt::flush;
    }
    return 0;
}
