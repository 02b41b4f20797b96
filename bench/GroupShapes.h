// The benchmarks' large groups in their two shapes, each made on first use:
//
//   0    the generated group (GeneratedGroup.h): 200 companies of two
//        accounts, a group table of 2 000 rows;
//   20,  the imported shape (ImportedGroup.h) with that many companies,
//   200  each filled through the SIE import road with its own chart of 567
//        accounts, on the shipped rows.
//
// The open group of a process is the first group made in it, so a process
// runs the benchmarks of one shape: the others skip (run with a filter
// such as --benchmark_filter='/200$' or '/0$').
#pragma once

#include <map>
#include <memory>
#include <string>

#include "GeneratedGroup.h"
#include "ImportedGroup.h"

namespace benchgroup {

inline constexpr int kShapeGenerated = 0;

struct ShapeGroup {
    CSamtrakData* group = nullptr;
    std::string file;
    // The group is the open one and was made whole.
    bool usable = false;
};

inline ShapeGroup GroupOfShape(int shape) {
    ShapeGroup result;
    if (shape == kShapeGenerated) {
        GroupBench& bench = Bench();
        result.group = &bench.Group();
        result.file = bench.DataFile();
        result.usable = GetSamtrakData() == result.group;
        return result;
    }
    static std::map<int, std::unique_ptr<ImportedGroupBench>> imported;
    std::unique_ptr<ImportedGroupBench>& slot = imported[shape];
    if (!slot) slot = std::make_unique<ImportedGroupBench>(shape);
    result.group = &slot->Group();
    result.file = slot->DataFile();
    result.usable = slot->IsBuilt() && GetSamtrakData() == result.group;
    return result;
}

}  // namespace benchgroup
