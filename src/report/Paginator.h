#pragma once

#include "DisplayList.h"

#include <memory>

namespace kovra::report {

class Report;

// One generation of a report: runs its pipeline through the bands and
// produces pages as display lists, on demand. Page 1 exists as soon as the
// rows it needs were read; the page count is known once the last page has
// been produced.
//
// Creating a paginator starts the generation: the report's beforePrint runs
// and the pipeline is rewound. The report and its pipeline must outlive it;
// a newer generation of the same report takes the pipeline over, and this
// one then refuses to read further (ReportError).
class Paginator {
public:
    explicit Paginator(Report &report);
    ~Paginator();
    Paginator(const Paginator &) = delete;
    Paginator &operator=(const Paginator &) = delete;

    // Page `index` (from 0), produced if need be; nullptr past the last page.
    // A released page throws ReportError.
    const Page *page(int index);
    // Frees the pages before `index`: a printer goes forward only and needs
    // no more than the page it prints in memory.
    void releasePagesBefore(int index);
    // Produces every page.
    int pageCount();
    int producedPageCount() const;
    bool isFinished() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kovra::report
