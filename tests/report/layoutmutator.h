#pragma once

#include <QByteArray>

#include <random>

namespace kovra::report {

// Seeded mutations of a layout file for the fuzzer: bytes flipped, cut out or repeated; lines
// (elements) repeated or dropped; elements and attributes put in; attribute values swapped for
// extreme or hostile ones (not-a-number lengths, huge sizes, long expression chains, brackets,
// deep nesting, long texts). The same seed gives the same layout.
class LayoutMutator
{
public:
    explicit LayoutMutator(std::uint64_t seed) : m_random(seed) {}

    QByteArray mutated(const QByteArray &layout);

private:
    int below(int bound);
    QByteArray expression();
    QByteArray valueFor(const QByteArray &attribute, const QByteArray &current);
    void mutateOnce(QByteArray &layout);

    std::mt19937_64 m_random;
};

} // namespace kovra::report
