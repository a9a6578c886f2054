// The part-time job's arithmetic.
#include "game/job/job_rules.h"

#include <algorithm>

#include "game/common/my_util.h"
#include "game/lib/pro.h"

namespace glintory::game::job_rules {

// Computes wages, rank progress and their display texts from the tables in `Pro`, without state.
// Ranks pass through this clamp before they index a table, so -1 reads as 0 and a rank above the
// top reads as the top.
int validRank(int rank) {
    return std::clamp(rank, 0, Pro::MAX_JOB_RANK);
}

bool isTopRank(int rank) {
    return validRank(rank) == Pro::MAX_JOB_RANK;
}

int wage(int rank) {
    return Pro::GET_JOB_VALUE[static_cast<std::size_t>(validRank(rank))];
}

// With 5 jobs required, 2 done leaves 3; a negative count is taken as 0 and leaves 5.
int jobsToNextRank(int rank, int done) {
    if (isTopRank(rank)) return 0;
    return std::max(0, Pro::JOB_EX[static_cast<std::size_t>(validRank(rank))] - std::max(0, done));
}

// With 5 required, the job after 4 done reaches 5, giving the next rank with a count of 0. The top
// rank returns `done` unchanged.
JobStep afterJob(int rank, int done) {
    int r = validRank(rank);
    if (isTopRank(r)) return {r, done, false};
    int counted = std::max(0, done) + 1;
    if (counted >= Pro::JOB_EX[static_cast<std::size_t>(r)]) return {r + 1, 0, true};
    return {r, counted, false};
}

std::string moneyText(std::int64_t money) {
    return MyUtil::numberFormat(money) + std::string(Pro::MONEY_SUFFIX);
}

std::string jobViewCountText(int rank, int done) {
    if (isTopRank(rank)) return std::string(Pro::JOB_RANK_MAX_TEXT);
    return std::to_string(jobsToNextRank(rank, done)) + std::string(Pro::COUNT_SUFFIX);
}

std::string resultCountText(int rank, int done) {
    if (isTopRank(rank)) return "—" + std::string(Pro::COUNT_SUFFIX);
    return std::to_string(jobsToNextRank(rank, done)) + std::string(Pro::COUNT_SUFFIX);
}

std::string rankUpBeforeText(int newRank) {
    // `wage` clamps again, so a new rank of 0 shows the wage of rank 0.
    return moneyText(wage(validRank(newRank) - 1)) + "→";
}

std::string rankUpAfterText(int newRank) {
    return moneyText(wage(newRank));
}

}  // namespace glintory::game::job_rules
