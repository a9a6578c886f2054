// The part-time job's arithmetic: wages and jobs by rank, what one job does to the rank and its
// count, and the texts the job and result views show for them.
#pragma once

#include <cstdint>
#include <string>

namespace glintory::game::job_rules {

/// The rank a save holds, kept within 0..MAX_JOB_RANK, so a damaged save reads past no table.
int validRank(int rank);
bool isTopRank(int rank);
/// The wage of one job at `rank`.
int wage(int rank);
/// Jobs still needed at `rank` after `done` of them: never below 0, and 0 at the top rank.
int jobsToNextRank(int rank, int done);

/// Rank and count after one job from `rank` with `done` jobs at it: the top rank counts none.
struct JobStep {
    int rank = 0;
    int done = 0;
    bool rankUp = false;
};
JobStep afterJob(int rank, int done);

/// 1234567 → "1,234,567元".
std::string moneyText(std::int64_t money);
/// The job view's count: "5次", or "现在最高级别！" at the top rank.
std::string jobViewCountText(int rank, int done);
/// The result's count: "10次", or "—次" at the top rank.
std::string resultCountText(int rank, int done);
/// The rank-up popup's texts for a rise to `newRank` (1..MAX_JOB_RANK).
std::string rankUpBeforeText(int newRank);
std::string rankUpAfterText(int newRank);

}  // namespace glintory::game::job_rules
