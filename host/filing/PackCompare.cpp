#include "PackCompare.h"

#include "Csv.h"
#include "SafeFiles.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <queue>
#include <unistd.h>
#include <vector>

namespace kovra::host::packfiles {

namespace {

namespace files = platform::files;


// A row as compared: its record as one CSV line, and where it stood.
struct Row {
    QByteArray text;
    qint64 index = 0;
};

bool before(const Row &a, const Row &b)
{
    const int c = a.text.compare(b.text);
    return c < 0 || (c == 0 && a.index < b.index);
}

// What one row costs in memory besides its text: the vector's entry and the
// text's own allocation.
constexpr qint64 kRowOverhead = sizeof(Row) + 32;
// Runs merged at once: each holds a descriptor and a read buffer.
constexpr std::size_t kFanIn = 64;
constexpr qint64 kReadChunk = 64 * 1024;
constexpr qint64 kWriteChunk = 1 << 20;

// Sorted rows written to a temporary of the scratch folder, then read back
// in order: per row its index (8 bytes), its length (4 bytes) and its text.
class Run {
public:
    Run() = default;
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;
    ~Run()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    bool begin(int folderFd, int number, QString *error)
    {
        folder_ = folderFd;
        return file_.create(folderFd, QByteArrayLiteral("rows-") + QByteArray::number(number), error);
    }
    bool append(const Row &row, QString *error)
    {
        const qint64 index = row.index;
        const qint32 size = qint32(row.text.size());
        chunk_.append(reinterpret_cast<const char *>(&index), sizeof index);
        chunk_.append(reinterpret_cast<const char *>(&size), sizeof size);
        chunk_.append(row.text);
        if (chunk_.size() < kWriteChunk)
            return true;
        const bool written = file_.write(chunk_, error);
        chunk_.clear();
        return written;
    }
    // Written whole and opened for reading.
    bool end(QString *error)
    {
        if (!file_.write(chunk_, error) || !file_.finish(error))
            return false;
        chunk_ = QByteArray();
        fd_ = ::openat(folder_, file_.name().constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0)
            *error = files::systemError(errno);
        return fd_ >= 0;
    }
    // The next row; false at the end or on a fault (*error set then).
    bool next(Row *row, QString *error)
    {
        char head[12];
        if (!take(head, sizeof head, error))
            return false;
        std::memcpy(&row->index, head, 8);
        qint32 size = 0;
        std::memcpy(&size, head + 8, 4);
        row->text.resize(size);
        if (size > 0 && !take(row->text.data(), size, error)) {
            if (error->isEmpty())
                *error = QCoreApplication::translate("PackCompare", "um arquivo temporário da comparação terminou no meio de uma linha");
            return false;
        }
        return true;
    }
    // Done with: its file goes now, not with the whole comparison.
    void remove()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        file_.discard();
    }

private:
    bool take(char *to, qint64 size, QString *error)
    {
        while (size > 0) {
            if (at_ >= buffer_.size()) {
                buffer_.resize(kReadChunk);
                const ssize_t got = ::read(fd_, buffer_.data(), kReadChunk);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0) {
                    *error = files::systemError(errno);
                    return false;
                }
                buffer_.resize(got);
                at_ = 0;
                if (got == 0)
                    return false;
            }
            const qint64 n = std::min<qint64>(size, buffer_.size() - at_);
            std::memcpy(to, buffer_.constData() + at_, n);
            at_ += n;
            to += n;
            size -= n;
        }
        return true;
    }

    int folder_ = -1;
    int fd_ = -1;
    files::NewFile file_;
    QByteArray chunk_;
    QByteArray buffer_;
    qsizetype at_ = 0;
};

using Runs = std::vector<std::unique_ptr<Run>>;

// Several runs read as one, in order.
class Merge {
public:
    bool start(Runs *runs, QString *error)
    {
        runs_ = runs;
        for (std::size_t i = 0; i < runs->size(); ++i) {
            Head head{{}, i};
            if ((*runs)[i]->next(&head.row, error))
                heap_.push(std::move(head));
            else if (!error->isEmpty())
                return false;
        }
        return true;
    }
    bool next(Row *row, QString *error)
    {
        if (heap_.empty())
            return false;
        Head head = heap_.top();
        heap_.pop();
        *row = std::move(head.row);
        Head following{{}, head.run};
        if ((*runs_)[head.run]->next(&following.row, error))
            heap_.push(std::move(following));
        else if (!error->isEmpty())
            return false;
        return true;
    }

private:
    struct Head {
        Row row;
        std::size_t run;
    };
    struct After {
        bool operator()(const Head &a, const Head &b) const { return before(b.row, a.row); }
    };
    Runs *runs_ = nullptr;
    std::priority_queue<Head, std::vector<Head>, After> heap_;
};

// One side's rows, sorted by text and then by place: in memory while they
// fit, else as sorted runs on disk merged as they are read.
class Sorter {
public:
    Sorter(int scratchFd, qint64 memory) : folder_(scratchFd), memory_(memory) {}

    bool add(QByteArray text, qint64 index, QString *error)
    {
        used_ += text.size() + kRowOverhead;
        rows_.push_back(Row{std::move(text), index});
        return used_ <= memory_ || spill(error);
    }

    // No more rows: what was spilled is merged down to runs few enough to
    // read side by side, and the reading begins.
    bool finish(QString *error)
    {
        if (runs_.empty()) {
            std::sort(rows_.begin(), rows_.end(), before);
            return true;
        }
        if (!rows_.empty() && !spill(error))
            return false;
        while (runs_.size() > kFanIn) {
            Runs group;
            for (std::size_t i = 0; i < kFanIn; ++i)
                group.push_back(std::move(runs_[i]));
            runs_.erase(runs_.begin(), runs_.begin() + kFanIn);
            Merge merge;
            auto merged = std::make_unique<Run>();
            if (!merge.start(&group, error) || !merged->begin(folder_, made_++, error))
                return false;
            Row row;
            while (merge.next(&row, error))
                if (!merged->append(row, error))
                    return false;
            if (!error->isEmpty() || !merged->end(error))
                return false;
            for (auto &run : group)
                run->remove();
            runs_.push_back(std::move(merged));
        }
        return merge_.start(&runs_, error);
    }

    // The rows in order; false at the end or on a fault (*error set then).
    bool next(Row *row, QString *error)
    {
        if (runs_.empty()) {
            if (at_ >= rows_.size())
                return false;
            *row = std::move(rows_[at_++]);
            return true;
        }
        return merge_.next(row, error);
    }

private:
    bool spill(QString *error)
    {
        std::sort(rows_.begin(), rows_.end(), before);
        auto run = std::make_unique<Run>();
        if (!run->begin(folder_, made_++, error))
            return false;
        for (const Row &row : rows_)
            if (!run->append(row, error))
                return false;
        if (!run->end(error))
            return false;
        runs_.push_back(std::move(run));
        rows_.clear();
        rows_.shrink_to_fit();
        used_ = 0;
        return true;
    }

    int folder_;
    qint64 memory_;
    qint64 used_ = 0;
    int made_ = 0;
    std::vector<Row> rows_;
    std::size_t at_ = 0;
    Runs runs_;
    Merge merge_;
};

// The smallest few indexes of a side's unmatched rows, with their text. Up
// to the count they are kept as they come and put in order once (a list of
// every change, for the corrections, is as cheap as a sort); beyond it each
// new one takes its place among them.
class FirstFew {
public:
    explicit FirstFew(int count) : count_(std::max(0, count)) {}
    void offer(const Row &row)
    {
        if (count_ == 0)
            return;
        if (int(rows_.size()) < count_) {
            rows_.push_back(row);
            sorted_ = false;
            return;
        }
        order();
        if (rows_.back().index < row.index)
            return;
        auto at = std::lower_bound(rows_.begin(), rows_.end(), row, byIndex);
        rows_.insert(at, row);
        rows_.pop_back();
    }
    const std::vector<Row> &rows()
    {
        order();
        return rows_;
    }

private:
    static bool byIndex(const Row &a, const Row &b) { return a.index < b.index; }
    void order()
    {
        if (!sorted_)
            std::sort(rows_.begin(), rows_.end(), byIndex);
        sorted_ = true;
    }

    int count_;
    bool sorted_ = true;
    std::vector<Row> rows_;
};

// Walks both sides in order: equal rows match, the first copies of a row
// with the first copies on the other side; every other row is unmatched.
// Each side's source answers false at its end (or on a fault, *error set).
bool compareSorted(const std::function<bool(Row *, QString *)> &filed, const std::function<bool(Row *, QString *)> &now,
                   int examples, RowComparison *result, QString *error)
{
    qint64 filedOnly = 0;
    qint64 nowOnly = 0;
    FirstFew firstFiled(examples);
    FirstFew firstNow(examples);
    Row a;
    Row b;
    bool hasA = filed(&a, error);
    if (!error->isEmpty())
        return false;
    bool hasB = now(&b, error);
    if (!error->isEmpty())
        return false;
    while (hasA || hasB) {
        const int c = !hasA ? 1 : !hasB ? -1 : a.text.compare(b.text);
        if (c == 0) {
            ++result->filedRows;
            hasA = filed(&a, error);
            hasB = !error->isEmpty() ? false : now(&b, error);
        } else if (c < 0) {
            ++result->filedRows;
            ++filedOnly;
            firstFiled.offer(a);
            hasA = filed(&a, error);
        } else {
            ++nowOnly;
            firstNow.offer(b);
            hasB = now(&b, error);
        }
        if (!error->isEmpty())
            return false;
    }
    const qint64 paired = std::min(filedOnly, nowOnly);
    result->altered = int(paired);
    result->removed = int(filedOnly - paired);
    result->added = int(nowOnly - paired);
    const auto &f = firstFiled.rows();
    const auto &n = firstNow.rows();
    for (qint64 i = 0; i < std::max(filedOnly, nowOnly) && result->first.size() < examples; ++i) {
        if (i < paired)
            result->first << RowChange{RowChange::Altered, QString::fromUtf8(f[i].text), QString::fromUtf8(n[i].text)};
        else if (i < filedOnly)
            result->first << RowChange{RowChange::Removed, QString::fromUtf8(f[i].text), {}};
        else
            result->first << RowChange{RowChange::Added, {}, QString::fromUtf8(n[i].text)};
    }
    return true;
}

// Reads a CSV's header and feeds its rows to the sorter.
bool sortCsv(QIODevice *device, Sorter *sorter, QStringList *header, bool *any, QString *error)
{
    *any = false;
    if (!device)
        return sorter->finish(error);
    csv::Reader reader(device);
    QStringList fields;
    qint64 index = 0;
    while (reader.next(&fields)) {
        if (!*any) {
            *header = fields;
            *any = true;
            continue;
        }
        if (!sorter->add(csv::line(fields).toUtf8(), index++, error))
            return false;
    }
    if (reader.failed()) {
        *error = reader.error();
        return false;
    }
    return sorter->finish(error);
}

} // namespace

bool compareCsv(QIODevice *filed, QIODevice *now, int scratchFd, RowComparison *result, QString *error, int examples,
                qint64 memory)
{
    *result = RowComparison{};
    error->clear();
    // One side at a time: the first is on disk (when it did not fit) before
    // the second is read.
    Sorter filedRows(scratchFd, memory);
    Sorter nowRows(scratchFd, memory);
    QStringList filedHeader;
    QStringList nowHeader;
    bool filedAny = false;
    bool nowAny = false;
    if (!sortCsv(filed, &filedRows, &filedHeader, &filedAny, error) || !sortCsv(now, &nowRows, &nowHeader, &nowAny, error))
        return false;
    result->headerChanged = filedAny && nowAny && filedHeader != nowHeader;
    return compareSorted([&](Row *row, QString *why) { return filedRows.next(row, why); },
                         [&](Row *row, QString *why) { return nowRows.next(row, why); }, examples, result, error);
}

RowComparison compareRows(const QList<QStringList> &filed, const QList<QStringList> &now, int examples)
{
    RowComparison result;
    result.headerChanged = !filed.isEmpty() && !now.isEmpty() && filed.first() != now.first();
    auto sorted = [](const QList<QStringList> &records) {
        std::vector<Row> rows;
        for (qsizetype i = 1; i < records.size(); ++i)
            rows.push_back(Row{csv::line(records[i]).toUtf8(), i - 1});
        std::sort(rows.begin(), rows.end(), before);
        return rows;
    };
    const std::vector<Row> a = sorted(filed);
    const std::vector<Row> b = sorted(now);
    std::size_t i = 0;
    std::size_t j = 0;
    QString error;
    compareSorted([&](Row *row, QString *) { return i < a.size() ? (*row = a[i++], true) : false; },
                  [&](Row *row, QString *) { return j < b.size() ? (*row = b[j++], true) : false; }, examples, &result,
                  &error);
    return result;
}

} // namespace kovra::host::packfiles
