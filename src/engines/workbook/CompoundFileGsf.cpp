// libgsf's headers first: they must not meet Qt's keyword macros.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include "engines/workbook/CompoundContainer.h"

#include <memory>

// The compound file's tree through libgsf.
namespace kovara::biff::container {
namespace {

// Lets std::unique_ptr drop a GObject reference when it goes out of scope. A null pointer, such as
// a failed constructor's result, is skipped.
struct Unref
{
    void operator()(void *object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <typename T> using GPtr = std::unique_ptr<T, Unref>;

void initGsf()
{
    // gsf_init runs once per process, on the first read or write, through the initialisation of a
    // function-local static.
    static const bool done = (gsf_init(), true);
    Q_UNUSED(done);
}

void readStorage(GsfInfile *storage, CompoundNode &node, const QString &fileName, int depth)
{
    // Deeper nesting than kMaxDepth is taken as damage, which bounds the recursion below.
    if (depth > kMaxDepth)
        throw unreadable(fileName);
    if (GSF_IS_INFILE_MSOLE(storage))
        gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(storage), node.clsid.data());
    const int count = gsf_infile_num_children(storage);
    for (int i = 0; i < count; ++i) {
        GPtr<GsfInput> child(gsf_infile_child_by_index(storage, i));
        if (!child)
            throw unreadable(fileName);
        CompoundNode entry;
        entry.name = QString::fromUtf8(gsf_input_name(child.get()));
        // A child counts as a storage when it is a GsfInfile reporting a non-negative child count.
        // Every other child is read as a stream.
        const bool isStorage =
            GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
        if (isStorage) {
            entry.storage = true;
            readStorage(GSF_INFILE(child.get()), entry, fileName, depth + 1);
        } else {
            const gsf_off_t size = gsf_input_size(child.get());
            // The size is checked before the buffer is resized, so a negative size or one above
            // kMaxStreamSize never allocates.
            if (size < 0 || size > gsf_off_t(kMaxStreamSize))
                throw unreadable(fileName);
            entry.data.resize(qsizetype(size));
            // The stream is read whole in one call. An empty stream skips the read and keeps empty
            // data.
            if (size > 0 &&
                !gsf_input_read(child.get(), size_t(size), reinterpret_cast<guint8 *>(entry.data.data())))
                throw unreadable(fileName);
        }
        node.children.push_back(std::move(entry));
    }
}

void writeStorage(GsfOutfile *storage, const CompoundNode &node)
{
    if (GSF_IS_OUTFILE_MSOLE(storage))
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(storage), node.clsid.data());
    for (const CompoundNode &entry : node.children) {
        const QByteArray name = entry.name.toUtf8();
        // The child is made as a storage or a stream according to entry.storage. A storage is
        // filled by recursion before it is closed, and an empty stream is created with no data
        // written.
        GPtr<GsfOutput> child(gsf_outfile_new_child(storage, name.constData(), entry.storage));
        if (!child)
            throw unwritable();
        if (entry.storage)
            writeStorage(GSF_OUTFILE(child.get()), entry);
        else if (!entry.data.isEmpty())
            gsf_output_write(child.get(), size_t(entry.data.size()),
                             reinterpret_cast<const guint8 *>(entry.data.constData()));
        gsf_output_close(child.get());
    }
}

} // namespace

CompoundNode read(const QByteArray &bytes, const QString &fileName)
{
    initGsf();
    // FALSE means the memory input does not take over the QByteArray's buffer. The buffer outlives
    // the input, which is released when read returns.
    GPtr<GsfInput> input(
        gsf_input_memory_new(reinterpret_cast<const guint8 *>(bytes.constData()), bytes.size(), FALSE));
    GError *error = nullptr;
    GPtr<GsfInfile> root(gsf_infile_msole_new(input.get(), &error));
    // The GError is only freed. Failure is judged by the null root.
    if (error)
        g_error_free(error);
    if (!root)
        throw unreadable(fileName);
    CompoundNode node;
    node.storage = true;
    readStorage(root.get(), node, fileName, 0);
    return node;
}

QByteArray write(const CompoundNode &root)
{
    initGsf();
    GPtr<GsfOutput> sink(gsf_output_memory_new());
    {
        // The scope releases the outfile's reference before the sink's bytes are taken.
        GPtr<GsfOutfile> out(gsf_outfile_msole_new(sink.get()));
        if (!out)
            throw unwritable();
        writeStorage(out.get(), root);
        gsf_output_close(GSF_OUTPUT(out.get()));
    }
    if (!gsf_output_is_closed(sink.get())) // the compound file closes its sink itself
        gsf_output_close(sink.get());
    const guint8 *bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    const gsf_off_t size = gsf_output_size(sink.get());
    // The bytes are copied into the QByteArray before the sink, which owns them, is released.
    return QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size));
}

} // namespace kovara::biff::container
