/*
 * Four kinds of OrderSink, chosen by makeSink, each passing its format's pieces to the Write it
 * owns. The caller hands over each order as it is read and calls finish once after the last. The
 * JSON sink writes its opening in its constructor and its closing in finish, so its document is
 * complete only when both have run. The CSV sink writes its header as soon as it is built.
 */
#include "reader/report/sink.h"

#include "reader/report/csv.h"
#include "reader/report/json.h"
#include "reader/report/text.h"

namespace reader {

namespace {

class TextSink : public OrderSink {
public:
    explicit TextSink(Write out) : m_out(std::move(out)) {}
    void order(const CheckedOrder& order, std::size_t number) override { write(textReport(order, number)); }
    void repeated(const CheckedOrder& repeat, std::size_t first) override
    {
        write(repeatNote(repeat, first));
    }
    void finish() override {}

private:
    // A blank line goes between paragraphs, with none before the first.
    void write(const std::string& paragraph)
    {
        if (m_any)
            m_out("\n");
        m_out(paragraph);
        m_any = true;
    }

    Write m_out;
    bool m_any = false;
};

class JsonSink : public OrderSink {
public:
    explicit JsonSink(Write out) : m_out(std::move(out)) { m_out(kJsonReportStart); }
    void order(const CheckedOrder& order, std::size_t) override
    {
        // The separator comes before each code, so none follows the last one and finish can close
        // the array cleanly.
        m_out(m_any ? ",\n" : "\n");
        writeJsonCode(order, true, m_out);
        m_any = true;
    }
    void repeated(const CheckedOrder&, std::size_t) override {}
    void finish() override { m_out(jsonReportEnd(m_any)); }

private:
    Write m_out;
    bool m_any = false;
};

class JsonLinesSink : public OrderSink {
public:
    explicit JsonLinesSink(Write out) : m_out(std::move(out)) {}
    void order(const CheckedOrder& order, std::size_t) override
    {
        writeJsonCode(order, false, m_out);
        m_out("\n");
    }
    void repeated(const CheckedOrder&, std::size_t) override {}
    void finish() override {}

private:
    Write m_out;
};

class CsvSink : public OrderSink {
public:
    explicit CsvSink(Write out) : m_out(std::move(out)) { m_out(csvStart()); }
    void order(const CheckedOrder& order, std::size_t number) override { m_out(csvRow(order, number)); }
    void repeated(const CheckedOrder&, std::size_t) override {}
    void finish() override {}

private:
    Write m_out;
};

} // namespace

std::unique_ptr<OrderSink> makeSink(Format format, Write out)
{
    switch (format) {
    case Format::Json:
        return std::make_unique<JsonSink>(std::move(out));
    case Format::JsonLines:
        return std::make_unique<JsonLinesSink>(std::move(out));
    case Format::Csv:
        return std::make_unique<CsvSink>(std::move(out));
    // Text and any value not listed here fall through to the text sink.
    case Format::Text:
        break;
    }
    return std::make_unique<TextSink>(std::move(out));
}

} // namespace reader
