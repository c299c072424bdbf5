// The markup of a text: it is laid out with and without wrapping, painted, selected and searched for links.

#include "runtime/text/TextField.h"
#include "support/Harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    constexpr QSizeF box(200, 150);
    const auto field = runtime::make<runtime::TextField>();
    field->setSize(box);
    field->setSelectable(true);
    field->setHtmlText(QString::fromUtf8(fuzz::toByteArray(bytes, size)));
    fuzz::paint(*field, box);

    field->setWordWrap(true);
    field->selectAll();
    field->setScroll(field->maxScroll());
    field->linkAt({box.width() / 2, box.height() / 2});
    fuzz::paint(*field, box);
    fuzz::settle();
    return 0;
}
