// The conversations' answer texts and the task catalogue, the two bulk texts
// of conversations and the journal, as the reference server writes them:
// "ANSWERS:" with every one of its 100 000 slots filled, and "TASKLIST:"
// with 999 tasks, each read into the client's tables as on arrival.

#include "ConversationHandler.h"
#include "ConversationTexts.h"
#include "QuestHandler.h"
#include "TaskJournal.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gloomveil;

QString answersText(int count) {
    QMap<int, QString> answers;
    for (int n = 0; n < count; ++n)
        answers.insert(n, QStringLiteral("I will take the lantern oil to the Warden, %1").arg(n));
    // Without its keyword, as the client's bulk reader is given it.
    return server::answersText(answers).mid(8);
}

QString taskListText(int count) {
    QList<server::QuestTask> tasks;
    for (int id = 1; id <= count; ++id) {
        server::QuestTask t;
        t.id = id;
        t.parent = id % 3 == 0 ? id - 1 : 0;
        t.name = QStringLiteral("The Warden's Errand %1").arg(id);
        t.description = QStringLiteral(
            "Warden Hask of the Lantern Hall wants the crypt made safe. Hear what Old Maud the "
            "Seer knows, find a torch, and put down the Drowned Knight.");
        t.objectives = {{QStringLiteral("take"), QStringLiteral("58")}};
        tasks.append(t);
    }
    return server::taskListText(tasks).mid(9);
}

void BM_AnswerTexts(benchmark::State& state) {
    const QString text = answersText(static_cast<int>(state.range(0)));
    AnswerTexts answers;
    for (auto _ : state) {
        answers.read(text);
        benchmark::DoNotOptimize(answers.text(99999).size());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_AnswerTexts)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_TaskList(benchmark::State& state) {
    const QString text = taskListText(static_cast<int>(state.range(0)));
    TaskJournal journal;
    for (auto _ : state) {
        journal.RebuildFullTaskList(text);
        benchmark::DoNotOptimize(journal.TaskCount());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_TaskList)->Arg(999)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
