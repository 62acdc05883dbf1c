// A test process that cannot make its own folders in the temporary folder
// stops at once, before it makes any folder, writes any setting or starts
// any process, with one line that names TMPDIR and the reason: never a
// folder under / (Qt's temporary path is empty where TMPDIR names no folder,
// and a folder "in" it is made there), never the account's own settings (Qt
// reads an empty XDG_CONFIG_HOME as unset). Each row runs a test executable
// as ./test runs it, in namespaces of its own where / is read-only: whatever
// it would make there fails, and whatever it starts ends with it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/support/NomeCaso.h"
#include "tests/support/StandIn.h"

namespace {

enum class Eseguibile {
  Test,    // this test executable, one case
  Elenco,  // this test executable, the list of its cases that the build asks for
  Replay,  // a fuzz target's replay, which makes its folders at its first input
};

struct TmpdirInutile {
  const char* nome;
  const char* tmpdir;  // in the case's folder; empty: TMPDIR not set, and /tmp read-only
  const char* motivo;
  Eseguibile eseguibile;
};

const TmpdirInutile kTmpdirInutili[] = {
    {"Mancante", "manca", "No such file or directory", Eseguibile::Test},
    {"UnFile", "file", "Not a directory", Eseguibile::Test},
    {"SolaLettura", "sola", "Read-only file system", Eseguibile::Test},
    {"NonImpostatoETmpSolaLettura", "", "Read-only file system", Eseguibile::Test},
    {"ElencoDeiCasi", "manca", "No such file or directory", Eseguibile::Elenco},
#ifdef QB_FUZZ_REPLAY
    {"ReplayDiUnFuzz", "manca", "No such file or directory", Eseguibile::Replay},
#endif
};

class TmpdirInutili : public ::testing::TestWithParam<TmpdirInutile> {};

TEST_P(TmpdirInutili, IlProcessoSiFermaSubitoEDicePerche) {
  const TmpdirInutile& caso = GetParam();
  QTemporaryDir cartella;
  ASSERT_TRUE(cartella.isValid()) << cartella.errorString().toStdString();
  QStringList comando;
  switch (caso.eseguibile) {
    case Eseguibile::Test:
      comando << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=MostraQt.*");
      break;
    case Eseguibile::Elenco:
      comando << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_list_tests");
      break;
    case Eseguibile::Replay:
#ifdef QB_FUZZ_REPLAY
      comando << QStringLiteral(QB_FUZZ_REPLAY) << QStringLiteral(QB_FUZZ_CORPUS);
#endif
      break;
  }
  // The case's folder gets a file system of the namespace: the files of the
  // rows, and the executable's output, read through descriptors opened
  // before /tmp, where the folder may lie, is made read-only. /tmp keeps
  // what it holds, the executable too when the build lies there; its
  // read-only copy leaves out the folder's file system, hence the
  // descriptors.
  static const char kDentro[] = R"sh(
echo DENTRO
lavoro=$1 tmpdir=$2
shift 2
mount -t tmpfs tmpfs "$lavoro" && mkdir "$lavoro/sola" && : >"$lavoro/file" || exit 1
mount -t tmpfs -o ro tmpfs "$lavoro/sola" || exit 1
exec 4>"$lavoro/1" 5>"$lavoro/2" 6<"$lavoro/1" 7<"$lavoro/2" || exit 1
mount -o remount,ro,bind / 2>/dev/null
if [ -w / ]; then echo "/ is writable here"; exit 1; fi
cd "$lavoro/sola" || exit 1
if [ -n "$tmpdir" ]; then
  export TMPDIR="$lavoro/$tmpdir"
else
  unset TMPDIR
  mount --bind /tmp /tmp && mount -o remount,ro,bind /tmp || exit 1
fi
"$@" >&4 2>&5 4>&- 5>&- 6<&- 7<&-
echo "USCITA $?"
for d in /proc/[0-9]*; do
  [ "${d#/proc/}" = 1 ] || echo "RIMASTO ${d#/proc/}"
done
sed 's/^/2 /' <&7
sed 's/^/1 /' <&6
)sh";
  const QByteArray uscita =
      NelSuoSpazio(kDentro, QStringList{cartella.path(), QString::fromUtf8(caso.tmpdir)} + comando);
  if (!uscita.startsWith("DENTRO")) GTEST_SKIP() << "no namespace here: " << uscita.toStdString();
  QByteArray erroreStandard;
  QByteArray uscitaStandard;
  for (const QByteArray& riga : uscita.split('\n')) {
    if (riga.startsWith("2 ")) erroreStandard += riga.mid(2) + '\n';
    if (riga.startsWith("1 ")) uscitaStandard += riga.mid(2) + '\n';
  }
  EXPECT_TRUE(uscita.contains("\nUSCITA 1\n")) << uscita.toStdString();
  EXPECT_FALSE(uscita.contains("RIMASTO")) << uscita.toStdString();
  const QByteArray dove = *caso.tmpdir ? "TMPDIR=" + QFile::encodeName(cartella.path()) + '/' + caso.tmpdir
                                       : QByteArray("TMPDIR not set, so /tmp");
  EXPECT_EQ(erroreStandard, QFile::encodeName(QFileInfo(comando[0]).fileName()) +
                                ": no folder of its own can be made in the temporary folder (" + dove +
                                "): " + caso.motivo + ". Nothing was run.\n");
  // A replay names each input before it goes through.
  if (caso.eseguibile == Eseguibile::Replay)
    EXPECT_FALSE(uscitaStandard.contains("replayed")) << uscitaStandard.toStdString();
  else
    EXPECT_EQ(uscitaStandard, "");
}

using nome_caso::PrintTo;

INSTANTIATE_TEST_SUITE_P(Righe, TmpdirInutili, ::testing::ValuesIn(kTmpdirInutili), NomeCaso());

}  // namespace
