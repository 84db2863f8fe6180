/*
 * Converts a player's progress between memory and an MS-NRBF byte stream, and keeps that stream in
 * a file. Reading goes from readWholeFile to decodeProgress, where Parser first walks the whole
 * stream into tables and then checks ids and picks out the four members. Writing goes from
 * encodeProgress to replaceFile, which fills a temporary file beside the target and renames it
 * over the old one. ProgressKeeper sits on top with one instance per path string; it remembers the
 * last values and stops writing once a load finds a file that can be neither read nor moved aside.
 */
#include "puzzle/ProgressRecord.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace cw::puzzle {

// The braces alone would give zeros, while a new record starts every level at -1, so the lambda
// fills the array before it becomes const.
const std::array<int32_t, kLevelCount> kInitialStars = [] {
    std::array<int32_t, kLevelCount> a{};
    a.fill(-1);
    return a;
}();

// Both arrays get their full length here, so the result passes the length check in
// saveProgressFile as it is.
ProgressValues newProgressValues() {
    ProgressValues v;
    v.levelBestSteps2.assign(kLevelCount, 0);
    v.levelStars2.assign(kInitialStars.begin(), kInitialStars.end());
    v.coins = kNewRecordCoins;
    v.israte = 0;
    return v;
}

namespace {

constexpr const char* kClassName = "ChallengeData";
// The order matters twice: extract() uses the position as the index of its target field, and
// encodeProgress writes types and values in this order.
constexpr const char* kMemberNames[4] = {"levelBestSteps2", "levelStars2", "coins", "israte"};

// MS-NRBF record types.
enum Record : uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// Member types of a class record.
enum BinaryType : uint8_t {
    kPrimitive = 0,
    kString = 1,
    kObject = 2,
    kSystemClass = 3,
    kClass = 4,
    kObjectArray = 5,
    kStringArray = 6,
    kPrimitiveArray = 7,
    kUntyped = 0xFF,  // class records without member types
};

// Primitive types.
enum Primitive : uint8_t {
    kBoolean = 1,
    kByte = 2,
    kChar = 3,
    kDecimal = 5,
    kDouble = 6,
    kInt16 = 7,
    kInt32 = 8,
    kInt64 = 9,
    kSByte = 10,
    kSingle = 11,
    kTimeSpan = 12,
    kDateTime = 13,
    kUInt16 = 14,
    kUInt32 = 15,
    kUInt64 = 16,
    kNullPrimitive = 17,
    kStringPrimitive = 18,
};

// Limit for the recursion from readRecord through class members and array elements back to
// readRecord. Depth 64 is still read and 65 fails, so deeply nested input ends in an error and not
// in an exhausted stack.
constexpr int kMaxDepth = 64;

// Thrown by fail() and turned into an error text by decodeProgress. It does not derive from
// std::exception, so exceptions such as std::bad_alloc are not caught along with it.
struct Failure {
    std::string what;
};

// A name from the stream as it may appear in a one-line reason: control bytes become "?".
std::string printable(std::string_view name) {
    // The cut counts bytes and keeps a reason short however long the name in the stream is.
    std::string out(name.substr(0, 80));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

// Being noreturn lets the parser's functions end in a fail() without a return value, and keeps the
// switch in readRecord from running into its next case.
[[noreturn]] void fail(std::string what) {
    throw Failure{std::move(what)};
}

// The parser keeps only what the record can use: member types as two bytes each, names of
// `ChallengeData` classes only, the values of the root object only, and Int32 arrays of the record's
// length. Every count is checked against the bytes that remain before anything is allocated, so a
// hostile stream costs memory within a small multiple of its own size.
struct ClassMeta {
    int32_t id = 0;
    std::string name;
    uint32_t firstMember = 0;  // into the parser's member tables
    uint32_t memberCount = 0;
    bool challenge = false;  // named `ChallengeData`: its member names are kept
};

// What reading one record or member yields. `integer` is filled for Int32 primitives alone; other
// primitives leave it at 0 and record just their type. Objects come back as a Ref to their id,
// whether they stood inline or were referred to.
struct Value {
    enum Kind { Prim, Ref, Null } kind = Null;
    uint8_t primitive = 0;
    int64_t integer = 0;
    int32_t ref = 0;
};

// One entry per object that has an id, added once its contents have been read, so the table is in
// no useful order until parse() sorts it.
struct ObjectEntry {
    enum Kind : uint8_t { Class, String, PrimitiveArray, OtherArray };
    int32_t id = 0;
    Kind kind = Class;
    uint8_t primitive = 0;  // element type of a primitive array
    bool singleDimension = true;
    int32_t length = 0;
    int32_t intsAt = -1;  // first element in the parser's Int32 table; -1 when not kept
};

// A progress record holds one class record; a stream with thousands is not one.
constexpr std::size_t kMaxClassRecords = 1024;

// Good for a single parse(): the position moves forward through the bytes and the tables are
// sorted in place at the end. The parser points into the caller's vector, which must outlive it.
class Parser {
  public:
    explicit Parser(const std::vector<uint8_t>& bytes) : p_(bytes.data()), n_(bytes.size()) {}

    // Works in two phases. The loop reads records and collects ids without judging them, because
    // an object or library may be declared after its first use. The checks on ids run once
    // everything is known, and extract() relies on them.
    ProgressValues parse() {
        if (u8("header") != kSerializedStreamHeader) fail("not an MS-NRBF stream (no header record)");
        rootId_ = i32("header");
        i32("header");  // header id
        int32_t major = i32("header"), minor = i32("header");
        if (major != 1 || minor != 0)
            fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            need(1, "next record");
            // The end marker is peeked at here and not left to readRecord, which treats it as an
            // error, since a message may end between top-level records but not inside one.
            if (p_[pos_] == kMessageEnd) {
                ++pos_;
                break;
            }
            // The returned value can be dropped: the object is in the table and is found again by
            // its id.
            readRecord(0, "top level");
        }
        if (pos_ != n_)
            fail("stray data after the end of the message (" + std::to_string(n_ - pos_) + " bytes)");
        // Sorting serves two purposes: equal ids become neighbours, so one pass finds duplicates,
        // and findObject can search by halves.
        auto byId = [](const ObjectEntry& a, const ObjectEntry& b) { return a.id < b.id; };
        std::sort(objects_.begin(), objects_.end(), byId);
        for (std::size_t i = 1; i < objects_.size(); ++i)
            if (objects_[i].id == objects_[i - 1].id)
                fail("object id " + std::to_string(objects_[i].id) + " used twice");
        // Checked this late because targets may follow their references; encodeProgress itself
        // writes the two arrays after the class record that refers to them.
        for (int32_t id : references_)
            if (!findObject(id)) fail("reference to missing object " + std::to_string(id));
        std::sort(libraries_.begin(), libraries_.end());
        for (std::size_t i = 1; i < libraries_.size(); ++i)
            if (libraries_[i] == libraries_[i - 1])
                fail("library id " + std::to_string(libraries_[i]) + " declared twice");
        for (int32_t lib : usedLibraries_)
            if (!std::binary_search(libraries_.begin(), libraries_.end(), lib))
                fail("library id " + std::to_string(lib) + " is never declared");
        return extract();
    }

  private:
    // ---- bytes ---------------------------------------------------------------------------------------
    std::size_t left() const { return n_ - pos_; }
    // Compares with the bytes left instead of adding k to the position, so a huge k cannot
    // overflow the sum. Every read or skip must pass through here before the position moves.
    void need(std::size_t k, const char* what) {
        if (left() < k) fail("truncated at byte " + std::to_string(n_) + " (reading " + what + ")");
    }
    uint8_t u8(const char* what) {
        need(1, what);
        return p_[pos_++];
    }
    int32_t i32(const char* what) {
        // Puts the bytes together low byte first, whatever the host's byte order or alignment. The
        // work is done unsigned so that the top byte can be shifted into the sign bit: FF FF FF FF
        // becomes -1.
        need(4, what);
        uint32_t v = uint32_t(p_[pos_]) | uint32_t(p_[pos_ + 1]) << 8 | uint32_t(p_[pos_ + 2]) << 16 |
                     uint32_t(p_[pos_ + 3]) << 24;
        pos_ += 4;
        return static_cast<int32_t>(v);
    }
    // Returned as 64 bits so that callers can multiply counts and compare the product before
    // narrowing it.
    int64_t count(const char* what) {
        int32_t v = i32(what);
        if (v < 0) fail(std::string("negative count in ") + what);
        return v;
    }
    // A count of items that each take at least `minBytes` bytes of what remains.
    int64_t boundedCount(const char* what, std::size_t minBytes) {
        // Divides the remaining bytes instead of multiplying the count, which avoids overflow.
        // With 10 bytes left and one byte per item, a count of 11 is refused before any table
        // grows.
        int64_t v = count(what);
        if (uint64_t(v) > left() / minBytes) fail(std::string("count larger than the data in ") + what);
        return v;
    }
    // A length-prefixed string, as a view into the stream.
    std::string_view lpsView(const char* what) {
        // The length comes in groups of seven bits, lowest group first, with the high bit set on
        // all but the last byte. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            // Allows shifts 0, 7, 14, 21 and 28, so five bytes at most; a sixth would shift past
            // the 32 bits.
            if (shift > 28) fail(std::string("bad string length in ") + what);
            uint8_t b = u8(what);
            len |= uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        // The fifth byte can reach bit 31, which a non-negative 32-bit length cannot have.
        if (len > 0x7FFFFFFF) fail(std::string("bad string length in ") + what);
        need(len, what);
        // The view points into the input, so a name that must outlive the parse has to be copied,
        // as memberNames and readClass do.
        std::string_view s(reinterpret_cast<const char*>(p_ + pos_), len);
        pos_ += len;
        return s;
    }

    // The value 4 is a gap in the numbering and no type of its own.
    static bool validPrimitive(uint8_t t) { return t >= kBoolean && t <= kStringPrimitive && t != 4; }

    // A result of 0 means that the caller cannot multiply to skip values: characters, decimals and
    // strings have to be walked one by one.
    static int primitiveSize(uint8_t t) {
        switch (t) {
            case kBoolean:
            case kByte:
            case kSByte:
                return 1;
            case kInt16:
            case kUInt16:
                return 2;
            case kInt32:
            case kUInt32:
            case kSingle:
                return 4;
            case kDouble:
            case kInt64:
            case kUInt64:
            case kTimeSpan:
            case kDateTime:
                return 8;
            default:
                return 0;  // variable length or none
        }
    }

    // Reads one primitive value without a record header; integers keep their value.
    Value primitiveValue(uint8_t t, const char* what) {
        if (!validPrimitive(t) || t == kNullPrimitive) fail(std::string("bad primitive type in ") + what);
        Value v;
        v.kind = Value::Prim;
        v.primitive = t;
        // Int32 is the one type the record uses, so the other branches merely move past the value.
        // Doing so exactly matters, because the next record starts at the following byte.
        if (t == kInt32) {
            v.integer = i32(what);
        } else if (t == kChar) {
            uint8_t lead = u8(what);
            // Takes the length of the UTF-8 character from its lead byte: E2 asks for two more
            // bytes, 41 for none. Bytes 80 to BF cannot start a character and give -1.
            int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
            if (extra < 0) fail(std::string("bad character in ") + what);
            need(extra, what);
            pos_ += extra;
        } else if (t == kDecimal || t == kStringPrimitive) {
            // In this format a decimal is written as text with a length prefix, just like a
            // string.
            lpsView(what);
        } else {
            int size = primitiveSize(t);
            need(size, what);
            pos_ += size;
        }
        return v;
    }

    // ---- records -------------------------------------------------------------------------------------
    const ObjectEntry* findObject(int32_t id) const {
        // Needs the table sorted by id, so it may be called only after the sort in parse(). The
        // pointer it returns stays good from then on, as nothing is added any more.
        auto it = std::lower_bound(objects_.begin(), objects_.end(), id,
                                   [](const ObjectEntry& o, int32_t v) { return o.id < v; });
        return it != objects_.end() && it->id == id ? &*it : nullptr;
    }

    Value refTo(int32_t id) {
        Value v;
        v.kind = Value::Ref;
        v.ref = id;
        return v;
    }

    std::size_t classById(int32_t id) {
        // A class must have been read before a ClassWithId names it, unlike objects and libraries:
        // its member layout is needed at once to read the values. The result is an index because
        // nested reads may grow and move the class table.
        auto it = classIndex_.find(id);
        if (it == classIndex_.end()) fail("ClassWithId refers to unknown class " + std::to_string(id));
        return it->second;
    }

    // Member names; each takes at least its one length byte. Only a ChallengeData keeps them.
    void memberNames(ClassMeta& cls, const char* what) {
        // The bound comes before the tables are resized, so a short stream cannot ask for billions
        // of slots.
        const int64_t count = boundedCount(what, 1);
        if (cls.challenge && count != 4)
            fail("ChallengeData has " + std::to_string(count) + " members, not 4");
        // The members of a class take one unbroken run at the end of the shared tables, so first
        // slot and count describe them fully.
        cls.firstMember = static_cast<uint32_t>(memberTypes_.size());
        cls.memberCount = static_cast<uint32_t>(count);
        // Slots start as untyped and stay so for class records that carry no type information;
        // classValues then expects a full record for each member. The two tables run in parallel
        // and must keep the same length.
        memberTypes_.resize(memberTypes_.size() + std::size_t(count), kUntyped);
        memberPrimitives_.resize(memberTypes_.size(), 0);
        for (int64_t i = 0; i < count; ++i) {
            std::string_view name = lpsView(what);
            // Keyed by slot in the shared table, not by position in the class, because several
            // ChallengeData classes may occur in one stream.
            if (cls.challenge) memberNames_.emplace_back(cls.firstMember + uint32_t(i), std::string(name));
        }
    }

    // Member types of `count` members from `first` on: one byte each, then the extra information.
    void memberTypes(uint32_t first, uint32_t count, const char* what) {
        need(count, what);
        // Two passes are needed because the stream holds all type bytes first and the details
        // after them. The writer's own class gives 7 7 0 0 and then 8 8 8 8, one detail byte per
        // member.
        for (uint32_t i = first; i < first + count; ++i) {
            memberTypes_[i] = u8(what);
            if (memberTypes_[i] > kPrimitiveArray) fail(std::string("bad member type in ") + what);
        }
        for (uint32_t i = first; i < first + count; ++i) {
            const uint8_t type = memberTypes_[i];
            if (type == kPrimitive || type == kPrimitiveArray) {
                memberPrimitives_[i] = u8(what);
                if (!validPrimitive(memberPrimitives_[i])) fail(std::string("bad primitive type in ") + what);
            } else if (type == kSystemClass) {
                // The class name has to be read to get past it, though nothing uses it.
                lpsView(what);
            } else if (type == kClass) {
                lpsView(what);
                // Noted for the check at the end of parse(), as the library may be declared later.
                usedLibraries_.push_back(i32(what));
            }
        }
    }

    // Class record body after its metadata: the member values in order; only the root keeps them.
    Value classValues(int32_t id, std::size_t classIndex, int depth) {
        // The id in the stream header decides which object is the root, not its place in the
        // stream.
        const bool root = id == rootId_;
        if (root) {
            const ClassMeta& cls = classes_[classIndex];
            if (!cls.challenge) fail("root class is \"" + printable(cls.name) + "\", not ChallengeData");
            rootClass_ = classIndex;
            // A second record with the root's id starts the list afresh; parse() later refuses the
            // duplicate id, so mixed values never reach extract().
            rootValues_.clear();
        }
        // Copies: reading the values may add classes and member tables.
        const uint32_t first = classes_[classIndex].firstMember, count = classes_[classIndex].memberCount;
        for (uint32_t i = first; i < first + count; ++i) {
            // A member declared primitive has its bare value in the stream without a type byte;
            // every other member, untyped ones included, is a record of its own.
            Value v = memberTypes_[i] == kPrimitive ? primitiveValue(memberPrimitives_[i], "member value")
                                                    : readRecord(depth + 1, "member value");
            if (root) rootValues_.push_back(v);
        }
        // Added after the members, so the objects nested in it come earlier in the table. The
        // later sort makes that order irrelevant.
        objects_.push_back({id, ObjectEntry::Class});
        return refTo(id);
    }

    Value readClass(uint8_t type, int depth) {
        const char* what = "class record";
        // Counts records that bring their own class description; a ClassWithId reuses one and is
        // not limited here.
        if (classes_.size() >= kMaxClassRecords) fail("more class records than a progress record holds");
        ClassMeta cls;
        cls.id = i32(what);
        std::string_view name = lpsView(what);
        cls.challenge = name == kClassName;
        cls.name = std::string(name.substr(0, 200));
        memberNames(cls, what);
        // The two record types without types skip this step and keep the untyped default from
        // memberNames.
        if (type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes)
            memberTypes(cls.firstMember, cls.memberCount, what);
        // The library id stands after the member types, and system classes have none, so the
        // position of this read matters.
        if (type == kClassWithMembers || type == kClassWithMembersAndTypes) usedLibraries_.push_back(i32(what));
        // The class must be registered before its values are read, since a member may be a
        // ClassWithId record that refers to this very class.
        classes_.push_back(std::move(cls));
        classIndex_[classes_.back().id] = classes_.size() - 1;
        return classValues(classes_.back().id, classes_.size() - 1, depth);
    }

    // Elements of an array whose items are records (runs of nulls count as many).
    void recordElements(int64_t length, int depth, const char* what) {
        // The length is not compared with the bytes left, because a null run of a few bytes can
        // stand for millions of elements. Such a run only advances the counter and allocates
        // nothing.
        for (int64_t i = 0; i < length;) {
            need(1, what);
            uint8_t t = p_[pos_];
            if (t == kObjectNullMultiple256 || t == kObjectNullMultiple) {
                ++pos_;
                int64_t nulls = t == kObjectNullMultiple256 ? u8(what) : count(what);
                // A run must move forward and end within the array: with length 10 and i at 4, a
                // run of 6 finishes it and 7 is refused.
                if (nulls == 0 || nulls > length - i) fail(std::string("bad null run in ") + what);
                i += nulls;
            } else {
                readRecord(depth + 1, what);
                ++i;
            }
        }
    }

    Value primitiveArray(int32_t id, int64_t length, uint8_t t, bool single, const char* what) {
        // Null and String are valid type numbers elsewhere, but arrays of them are not written as
        // primitive arrays.
        if (!validPrimitive(t) || t == kNullPrimitive || t == kStringPrimitive)
            fail(std::string("bad element type in ") + what);
        ObjectEntry obj{id, ObjectEntry::PrimitiveArray, t, single, static_cast<int32_t>(length)};
        // Size 0 marks elements of variable length, which are counted as one byte each for the
        // check that follows. For fixed sizes that check covers the whole array, so the jump below
        // needs no other.
        const int size = primitiveSize(t);
        // Every element takes at least one byte.
        need(std::size_t(length) * std::size_t(size > 0 ? size : 1), what);
        // Only arrays that could be one of the two members are stored; for all others the entry
        // keeps the length and intsAt stays -1.
        if (t == kInt32 && length == kLevelCount) {
            obj.intsAt = static_cast<int32_t>(ints_.size());
            for (int64_t i = 0; i < length; ++i) ints_.push_back(i32(what));
        } else if (size > 0) {
            pos_ += std::size_t(length) * std::size_t(size);
        } else {
            // Characters and decimals have no fixed width, so each one is read to find where the
            // next begins.
            for (int64_t i = 0; i < length; ++i) primitiveValue(t, what);
        }
        objects_.push_back(obj);
        return refTo(id);
    }

    // Reads the general array form, which allows several dimensions and element types of all
    // kinds. Each form is consumed correctly, but intArray later accepts the result only if
    // `single` is true.
    Value binaryArray(int depth) {
        const char* what = "BinaryArray";
        int32_t id = i32(what);
        uint8_t shape = u8(what);
        if (shape > 5) fail("bad array shape in BinaryArray");
        int64_t rank = count(what);
        if (rank < 1 || rank > 32) fail("bad array rank in BinaryArray");
        int64_t total = 1;
        for (int64_t r = 0; r < rank; ++r) {
            // Checked after each factor: both operands are below 2^31, so the product stays below
            // 2^62 and cannot overflow before it is compared.
            total *= count(what);
            if (total > std::numeric_limits<int32_t>::max()) fail("array too large in BinaryArray");
        }
        bool offset = shape >= 3;
        bool zeroBased = true;
        if (offset)
            for (int64_t r = 0; r < rank; ++r) zeroBased = zeroBased && i32(what) == 0;
        // The element type is read into a member slot of its own.
        const uint32_t slot = static_cast<uint32_t>(memberTypes_.size());
        // Borrowing a slot lets memberTypes parse the element type with the same code as a class
        // member.
        memberTypes_.push_back(kUntyped);
        memberPrimitives_.push_back(0);
        memberTypes(slot, 1, what);
        const uint8_t elemType = memberTypes_[slot], elemPrimitive = memberPrimitives_[slot];
        // The slot is given back before the elements are read, so that a class among them finds
        // its member run in the right place at the end of the tables.
        memberTypes_.pop_back();
        memberPrimitives_.pop_back();
        // The element count alone is not enough: lengths 25 and 30 also give 750 elements, but in
        // two dimensions.
        bool single = rank == 1 && zeroBased && (shape == 0 || shape == 3);
        if (elemType == kPrimitive) return primitiveArray(id, total, elemPrimitive, single, what);
        recordElements(total, depth, what);
        objects_.push_back({id, ObjectEntry::OtherArray, 0, single, static_cast<int32_t>(total)});
        return refTo(id);
    }

    // Reads one record with everything nested in it and returns what it stands for. Containers
    // call it again with a greater depth.
    Value readRecord(int depth, const char* context) {
        if (depth > kMaxDepth) fail("objects nested too deeply");
        uint8_t type = u8(context);
        // Library records may stand before another record and have no value of their own, so they
        // are absorbed here and the following record is the one returned.
        while (type == kBinaryLibrary) {
            libraries_.push_back(i32("BinaryLibrary"));
            lpsView("BinaryLibrary");
            type = u8(context);
        }
        switch (type) {
            case kClassWithId: {
                // The first id is that of the new object, the second that of the class record
                // whose layout it shares.
                int32_t id = i32("ClassWithId");
                int32_t meta = i32("ClassWithId");
                return classValues(id, classById(meta), depth);
            }
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                return readClass(type, depth);
            case kBinaryObjectString: {
                int32_t id = i32("BinaryObjectString");
                lpsView("BinaryObjectString");
                objects_.push_back({id, ObjectEntry::String});
                return refTo(id);
            }
            case kBinaryArray:
                return binaryArray(depth);
            case kMemberPrimitiveTyped: {
                uint8_t t = u8("MemberPrimitiveTyped");
                // A string in this place would have to come as a BinaryObjectString with an id.
                if (t == kStringPrimitive) fail("bad primitive type in MemberPrimitiveTyped");
                return primitiveValue(t, "MemberPrimitiveTyped");
            }
            case kMemberReference: {
                int32_t id = i32("MemberReference");
                // The target may not have been read yet, so the id is kept and checked at the end
                // of parse().
                references_.push_back(id);
                return refTo(id);
            }
            case kObjectNull:
                return Value{};
            case kArraySinglePrimitive: {
                int32_t id = i32("ArraySinglePrimitive");
                int64_t length = count("ArraySinglePrimitive");
                uint8_t t = u8("ArraySinglePrimitive");
                return primitiveArray(id, length, t, true, "ArraySinglePrimitive");
            }
            case kArraySingleObject:
            case kArraySingleString: {
                const char* what = type == kArraySingleObject ? "ArraySingleObject" : "ArraySingleString";
                int32_t id = i32(what);
                int64_t length = count(what);
                // The array is added to the object table after its elements, as classValues does
                // with its members.
                recordElements(length, depth, what);
                objects_.push_back({id, ObjectEntry::OtherArray, 0, true, static_cast<int32_t>(length)});
                return refTo(id);
            }
            case kSerializedStreamHeader:
                fail("second header record at byte " + std::to_string(pos_ - 1));
            case kMessageEnd:
                fail(std::string("message ends inside ") + context);
            // Runs of nulls end up here too when they stand outside an array, since recordElements
            // handles them before it calls this function.
            default:
                fail("unsupported record type " + std::to_string(type) + " at byte " +
                     std::to_string(pos_ - 1));
        }
    }

    // ---- the record ----------------------------------------------------------------------------------
    const ObjectEntry& resolve(const Value& v, const std::string& member) {
        if (v.kind == Value::Null) fail(member + " is null");
        if (v.kind != Value::Ref) fail(member + " is not an array");
        const ObjectEntry* obj = findObject(v.ref);
        if (!obj) fail(member + " refers to missing object " + std::to_string(v.ref));
        return *obj;
    }

    std::vector<int32_t> intArray(uint32_t member, const std::string& name, const Value& v) {
        // The declared type is checked as well as the object. An untyped class declares nothing,
        // so there the object alone decides.
        const uint8_t type = memberTypes_[member];
        if (type != kUntyped && !(type == kPrimitiveArray && memberPrimitives_[member] == kInt32))
            fail(name + " is not declared as an Int32 array");
        const ObjectEntry& obj = resolve(v, name);
        if (obj.kind != ObjectEntry::PrimitiveArray || obj.primitive != kInt32 || !obj.singleDimension)
            fail(name + " is not a one-dimensional Int32 array");
        // A one-dimensional Int32 array of the right length has been stored by primitiveArray, so
        // intsAt then points at its values.
        if (obj.length != kLevelCount || obj.intsAt < 0)
            fail(name + " has " + std::to_string(obj.length) + " entries, not " +
                 std::to_string(kLevelCount));
        // Copies one run out of the shared table; if two arrays were kept, the second starts at
        // kLevelCount.
        return {ints_.begin() + obj.intsAt, ints_.begin() + obj.intsAt + kLevelCount};
    }

    int32_t intValue(uint32_t member, const std::string& name, const Value& v) {
        const uint8_t type = memberTypes_[member];
        if (type != kUntyped && !(type == kPrimitive && memberPrimitives_[member] == kInt32))
            fail(name + " is not declared as an Int32");
        // For an untyped class the value comes from a MemberPrimitiveTyped record, which names its
        // type itself, so the type is checked here again.
        if (v.kind != Value::Prim || v.primitive != kInt32) fail(name + " is not an Int32 value");
        // The value came from a 32-bit read, so narrowing it loses nothing.
        return static_cast<int32_t>(v.integer);
    }

    ProgressValues extract() {
        const ObjectEntry* root = findObject(rootId_);
        if (!root) fail("root object " + std::to_string(rootId_) + " is missing");
        // Also guards the next line: rootClass_ has been set if the object with the root id was
        // read as a class.
        if (root->kind != ObjectEntry::Class) fail("root object is not a class instance");
        const ClassMeta& cls = classes_[rootClass_];
        // Maps each known member to its position in the stream, with -1 for not seen yet. If coins
        // came first, index[2] would be 0.
        int index[4] = {-1, -1, -1, -1};
        for (uint32_t i = 0; i < cls.memberCount; ++i) {
            const std::string* name = nullptr;
            // The root is a ChallengeData class, checked in classValues, so a name was kept for
            // each of its slots and the search finds one.
            for (const auto& [at, text] : memberNames_)
                if (at == cls.firstMember + i) name = &text;
            int k = 0;
            while (k < 4 && *name != kMemberNames[k]) ++k;
            if (k == 4) fail("unexpected member \"" + printable(*name) + "\" in ChallengeData");
            // With exactly four members, each one known and none repeated, every entry of `index`
            // is filled after the loop; no check for missing members is needed.
            if (index[k] >= 0) fail("member " + printable(*name) + " appears twice");
            index[k] = static_cast<int>(i);
        }
        // Types and values are numbered differently: types by slot in the shared tables, root
        // values by position in the class. With firstMember 8 and index[2] equal to 0, coins has
        // its type in slot 8 and its value at 0.
        auto member = [&](int k) { return cls.firstMember + uint32_t(index[k]); };
        ProgressValues out;
        out.levelBestSteps2 = intArray(member(0), kMemberNames[0], rootValues_[index[0]]);
        out.levelStars2 = intArray(member(1), kMemberNames[1], rootValues_[index[1]]);
        out.coins = intValue(member(2), kMemberNames[2], rootValues_[index[2]]);
        out.israte = intValue(member(3), kMemberNames[3], rootValues_[index[3]]);
        return out;
    }

    const uint8_t* p_;
    std::size_t n_;
    std::size_t pos_ = 0;
    int32_t rootId_ = 0;
    std::vector<ClassMeta> classes_;
    std::unordered_map<int32_t, std::size_t> classIndex_;
    // Parallel tables: the same slot gives a member's type and, for primitives and primitive
    // arrays, its primitive type.
    std::vector<uint8_t> memberTypes_, memberPrimitives_;
    std::vector<std::pair<uint32_t, std::string>> memberNames_;  // ChallengeData classes only
    std::vector<ObjectEntry> objects_;
    // Holds the values of all kept arrays one after another; ObjectEntry::intsAt says where each
    // begins.
    std::vector<int32_t> ints_;
    std::size_t rootClass_ = 0;
    // In the order of the stream, not that of kMemberNames.
    std::vector<Value> rootValues_;
    std::vector<int32_t> libraries_, usedLibraries_, references_;
};


// ---- writing ------------------------------------------------------------------------------------------
class Writer {
  public:
    void u8(uint8_t v) { out.push_back(v); }
    void i32(int32_t v) {
        // Goes unsigned first and writes the low byte first, the reverse of Parser::i32.
        uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(u >> (8 * i)));
    }
    void lps(std::string_view s) {
        uint32_t len = static_cast<uint32_t>(s.size());
        // The loop runs at least once, so an empty string still gets its single zero length byte.
        // A length of 300 gives AC 02, and the 13 letters of the class name give 0D.
        do {
            uint8_t b = len & 0x7F;
            len >>= 7;
            out.push_back(len ? (b | 0x80) : b);
        } while (len);
        out.insert(out.end(), s.begin(), s.end());
    }
    std::vector<uint8_t> out;
};

}  // namespace

// Writes the arrays with whatever length they have. decodeProgress accepts only kLevelCount
// entries, so callers must check the lengths first, as saveProgressFile does.
std::vector<uint8_t> encodeProgress(const ProgressValues& values, const std::string& libraryName) {
    // The layout of the .NET binary formatter: root 1, library 2, arrays 3 and 4 after the class record.
    constexpr int32_t kRootId = 1, kLibraryId = 2, kBestStepsId = 3, kStarsId = 4;
    Writer w;
    w.out.reserve(256 + 8 * (values.levelBestSteps2.size() + values.levelStars2.size()));
    w.u8(kSerializedStreamHeader);
    w.i32(kRootId);
    w.i32(-1);
    w.i32(1);
    w.i32(0);
    w.u8(kBinaryLibrary);
    w.i32(kLibraryId);
    w.lps(libraryName);
    w.u8(kClassWithMembersAndTypes);
    w.i32(kRootId);
    w.lps(kClassName);
    w.i32(4);
    for (const char* name : kMemberNames) w.lps(name);
    // All type bytes come first; the details follow in the next loop. Each of the four members
    // needs just one detail byte, its primitive type.
    for (uint8_t t : {kPrimitiveArray, kPrimitiveArray, kPrimitive, kPrimitive}) w.u8(t);
    for (int i = 0; i < 4; ++i) w.u8(kInt32);
    w.i32(kLibraryId);
    // The arrays appear here only as references to ids, while the two integers stand inline
    // without a type byte because the class declares them as primitive.
    w.u8(kMemberReference);
    w.i32(kBestStepsId);
    w.u8(kMemberReference);
    w.i32(kStarsId);
    w.i32(values.coins);
    w.i32(values.israte);
    // The ids must be those referred to above, or the reader finds references without a target.
    for (auto [id, array] :
         {std::pair{kBestStepsId, &values.levelBestSteps2}, std::pair{kStarsId, &values.levelStars2}}) {
        w.u8(kArraySinglePrimitive);
        w.i32(id);
        w.i32(static_cast<int32_t>(array->size()));
        w.u8(kInt32);
        for (int32_t v : *array) w.i32(v);
    }
    w.u8(kMessageEnd);
    // The move is needed because `out` is a member of a local object, which a plain return would
    // copy.
    return std::move(w.out);
}

// `error` may be null and is left untouched on success.
std::optional<ProgressValues> decodeProgress(const std::vector<uint8_t>& bytes, std::string* error) {
    try {
        return Parser(bytes).parse();
    } catch (const Failure& f) {
        if (error) *error = f.what;
        return std::nullopt;
    }
}

// ---- the save file ------------------------------------------------------------------------------------

namespace {

namespace fs = std::filesystem;

// 16 << 20 is 16,777,216 bytes; a file of exactly that size is still accepted.
constexpr off_t kMaxRecordFileSize = 16 << 20;

// Must be called before any other system call, since that could change errno; the callers build
// their text before they close or delete anything.
std::string errnoText() {
    return std::strerror(errno);
}

}  // namespace

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, std::string* error,
                                                  ReadFault* fault) {
    *fault = ReadFault::Unreadable;
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a named pipe, and
    // O_NOCTTY keeps a terminal from becoming the controlling one. The check below then refuses
    // both.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot open: " + errnoText();
        return std::nullopt;
    }
    struct stat st {};
    // Asks the open descriptor and not the path, so the file that is checked is the file that is
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    if (st.st_size > kMaxRecordFileSize) {
        *error = "file is too large (" + std::to_string(st.st_size) + " bytes)";
        *fault = ReadFault::TooLarge;
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // Just a hint, made after the size check; the file may still grow or shrink while it is read.
    bytes.reserve(std::size_t(st.st_size));
    uint8_t buf[8192];
    for (;;) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *error = "cannot read: " + errnoText();
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buf, buf + got);
        // Repeats the limit on what was really read, because the size reported above may be out of
        // date.
        if (bytes.size() > std::size_t(kMaxRecordFileSize)) {
            *error = "file is too large";
            *fault = ReadFault::TooLarge;
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    *fault = ReadFault::None;
    return bytes;
}

namespace {

// Looks at the entry itself, so a symbolic link that leads nowhere still counts as taken.
bool pathTaken(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}


// May write fewer bytes than asked for; replaceFile loops until all are out.
long defaultWrite(int fd, const uint8_t* data, std::size_t size) {
    return ::write(fd, data, size);
}

// Keeps temporary names apart within one process, also between threads; the pid in the name does
// so between processes.
std::atomic<unsigned> tempCounter{0};

// The pid in a temporary name's tail "<pid>.<n>", or -1 when the tail has another form.
long tempNamePid(std::string_view tail) {
    const std::size_t dot = tail.find('.');
    // The dot may stand at index 9 at most, so the pid has no more than nine digits and fits a
    // 32-bit long. "4711.3" gives 4711, while ".3" and "4711." give -1.
    if (dot == 0 || dot == std::string_view::npos || dot + 1 == tail.size() || dot > 9) return -1;
    // A second dot is no digit either, so "1.2.3" is refused.
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (i != dot && (tail[i] < '0' || tail[i] > '9')) return -1;
    return std::stol(std::string(tail.substr(0, dot)));
}

}  // namespace

std::string moveAside(const std::string& path, std::string* error) {
    for (int i = 0; i < 10000; ++i) {
        // Tries "<path>.damaged", then "<path>.damaged.1" and so on up to 9999, so earlier damaged
        // files are kept.
        std::string target = path + ".damaged";
        if (i > 0) target += '.' + std::to_string(i);
        // A hard link fails on a taken name instead of replacing it, so two runs never clobber each other.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            return target;
        }
        if (errno == EEXIST) continue;
        // The link may have failed for another reason, such as a file system without hard links.
        // The rename below would replace an existing file, so a taken name is passed over first.
        if (pathTaken(target)) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) return target;
        *error = "cannot move it to " + target + ": " + errnoText();
        return "";
    }
    *error = "no free name to move it aside";
    return "";
}

std::optional<ProgressValues> readProgressFile(const std::string& path, std::string* error) {
    // A local text is used because readWholeFile writes to its error pointer without testing it,
    // while this function's callers may pass null.
    std::string reason;
    ReadFault fault;
    std::optional<ProgressValues> values;
    if (auto bytes = readWholeFile(path, &reason, &fault)) values = decodeProgress(*bytes, &reason);
    if (!values && error) *error = reason;
    return values;
}

// Leaves the values of a new record in the result unless decoding succeeds, so the caller has
// complete values whatever the status is.
LoadResult loadProgressFile(const std::string& path) {
    LoadResult result;
    result.values = newProgressValues();
    if (!pathTaken(path)) {
        result.status = LoadResult::Status::Missing;
        return result;
    }
    std::string reason;
    ReadFault fault;
    auto bytes = readWholeFile(path, &reason, &fault);
    // The contents are unknown here, not known to be bad, so the file stays where it is. A file
    // that is too large or does not decode goes on to be moved aside.
    if (fault == ReadFault::Unreadable) {
        result.status = LoadResult::Status::Unreadable;
        result.error = reason;
        return result;
    }
    if (bytes) {
        if (auto values = decodeProgress(*bytes, &reason)) {
            result.status = LoadResult::Status::Ok;
            result.values = std::move(*values);
            return result;
        }
    }
    result.status = LoadResult::Status::Damaged;
    result.error = reason;
    std::string moveError;
    // An empty movedTo tells the caller that the damaged file is still in place;
    // ProgressKeeper::load then stops saving.
    result.movedTo = moveAside(path, &moveError);
    if (result.movedTo.empty()) result.error += "; " + moveError;
    return result;
}

bool saveProgressFile(const std::string& path, const ProgressValues& values, std::string* error,
                      const ProgressWriteFn& write) {
    std::string ignored;
    std::string& err = error ? *error : ignored;
    // Checked before anything touches the disk, as decodeProgress would refuse a file with other
    // lengths.
    if (values.levelBestSteps2.size() != kLevelCount ||
        values.levelStars2.size() != kLevelCount) {
        err = "record arrays must hold " + std::to_string(kLevelCount) + " entries";
        return false;
    }

    std::string target;
    if (!saveTarget(path, &target, &err)) return false;
    const std::vector<uint8_t> bytes = encodeProgress(values);
    return replaceFileAtomically(target, bytes.data(), bytes.size(), &err, write);
}

bool saveTarget(const std::string& path, std::string* target, std::string* error) {
    // Only a regular file is replaced; a symbolic link to one keeps its link and gets a new target.
    *target = path;
    struct stat st {};
    // No entry yet is the normal case of a first save, so the path itself becomes the target.
    if (::lstat(path.c_str(), &st) != 0) return true;
    if (S_ISLNK(st.st_mode)) {
        struct stat to {};
        // Follows the link, so one that leads nowhere fails here and is refused as well.
        if (::stat(path.c_str(), &to) != 0 || !S_ISREG(to.st_mode)) {
            *error = "is a symbolic link to something other than a regular file";
            return false;
        }
        // A rename onto the link would replace the link itself, so the path is resolved to the
        // real file.
        std::error_code ec;
        *target = fs::canonical(path, ec).string();
        if (ec) {
            *error = "cannot follow the symbolic link: " + ec.message();
            return false;
        }
    } else if (!S_ISREG(st.st_mode)) {
        *error = "exists and is not a regular file";
        return false;
    }
    return true;
}

namespace {
// The folder's entries reach the disk only with the folder.
void flushFolderOf(const std::string& target) {
    // A bare file name has an empty parent, which stands for the current folder. Failures are
    // ignored, as the file already has its final name by then.
    fs::path dir = fs::path(target).parent_path();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// Writes a complete new file beside the target and renames it over it, so a reader finds the old
// contents or the new ones but no half-written file. Sharing the folder keeps the rename within
// one file system.
bool replaceFile(const std::string& target, const uint8_t* data, std::size_t size, std::string* error,
                 const ProgressWriteFn& write, bool waitForDisk) {
    std::string ignored;
    std::string& err = error ? *error : ignored;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // removeStaleSaveTemps and tempNamePid depend on this form of the name, so they must
        // change together.
        temp = target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(tempCounter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // A name in use leads to another try with the next counter value; other errors would
        // recur, so the loop stops.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        err = "cannot create " + temp + ": " + errnoText();
        return false;
    }
    // Shared way out for failures after the file was created. The message is built first, because
    // closing and deleting may change errno.
    auto abandon = [&](const std::string& what) {
        err = what + " " + temp + ": " + errnoText();
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };

    const ProgressWriteFn& put = write ? write : ProgressWriteFn(defaultWrite);
    std::size_t done = 0;
    while (done < size) {
        long n = put(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no error, so one is supplied to give the message a
            // meaning and to end the loop.
            if (n == 0) errno = EIO;
            return abandon("cannot write");
        }
        done += std::size_t(n);
    }
    // Must come before the rename: otherwise a power cut could leave the final name on a file
    // whose data never reached the disk.
    if (waitForDisk && ::fsync(fd) != 0) return abandon("cannot flush");
    int closed = ::close(fd);
    // Cleared before the result is looked at, so that abandon() does not close the descriptor a
    // second time.
    fd = -1;
    if (closed != 0) return abandon("cannot close");
    if (::rename(temp.c_str(), target.c_str()) != 0) return abandon("cannot rename");
    if (waitForDisk) flushFolderOf(target);
    return true;
}
}  // namespace

bool replaceFileAtomically(const std::string& target, const uint8_t* data, std::size_t size, std::string* error,
                           const ProgressWriteFn& write) {
    return replaceFile(target, data, size, error, write, true);
}

// Skips both flushes. The replacement is still whole for other readers, but it may be lost in a
// power cut until flushFileToDisk has run.
bool replaceFileAtomicallySoon(const std::string& target, const uint8_t* data, std::size_t size,
                               std::string* error) {
    return replaceFile(target, data, size, error, {}, false);
}

bool flushFileToDisk(const std::string& target, std::string* error) {
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open " + target + ": " + errnoText();
        return false;
    }
    const bool flushed = ::fsync(fd) == 0;
    if (!flushed && error) *error = "cannot flush " + target + ": " + errnoText();
    ::close(fd);
    // Done even if the file itself could not be flushed; the result speaks for the file alone.
    flushFolderOf(target);
    return flushed;
}

// Deletes temporary files left by saves that did not finish, and returns how many went. Files with
// this process's own pid count as left over from an earlier process with the same number, so it
// must run before this process starts to save to the path.
int removeStaleSaveTemps(const std::string& path) {
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".tmp.";
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    std::vector<fs::path> stale;
    // Errors end the scan quietly, and what was found up to then is still removed.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const long pid = tempNamePid(std::string_view(name).substr(prefix.size()));
        // Apart from the -1 for foreign names, this keeps 0 away from kill(), where it would mean
        // a whole process group.
        if (pid <= 0) continue;
        // Another running process may be saving right now.
        if (pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM)) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) stale.push_back(it->path());
    }
    int removed = 0;
    // Deleting waits until the scan is over, so the folder does not change under the iterator.
    for (const auto& p : stale) removed += ::unlink(p.c_str()) == 0;
    return removed;
}

// Reads without side effects: a damaged file stays where it is and simply yields the values of a
// new record.
ProgressValues readProgressForStartScene(const std::string& path) {
    if (auto values = readProgressFile(path)) return std::move(*values);
    return newProgressValues();
}

// ---- the save file over a run -------------------------------------------------------------------------

ProgressKeeper& ProgressKeeper::of(const std::string& path) {
    static std::mutex mutex;
    // Held by pointer, so a returned reference stays good while the map grows. The key is the text
    // of the path, so two spellings of one file get two keepers.
    static std::map<std::string, std::unique_ptr<ProgressKeeper>> keepers;
    std::lock_guard<std::mutex> lock(mutex);
    auto& keeper = keepers[path];
    if (!keeper) {
        keeper.reset(new ProgressKeeper(path));
        // Runs once per path, before the new keeper is handed out and can save, as
        // removeStaleSaveTemps requires.
        keeper->staleTempsRemoved_ = removeStaleSaveTemps(path);
    }
    return *keeper;
}

ProgressKeeper::ProgressKeeper(std::string path) : path_(std::move(path)) {}

// The last values loaded or saved through this keeper, or those of a new record if there were
// none.
ProgressValues ProgressKeeper::remembered() const {
    return memory_ ? *memory_ : newProgressValues();
}

LoadResult ProgressKeeper::load() {
    LoadResult result;
    if (held_) {
        // Read, but never move or replace: the file stays as it is for the rest of the run.
        if (auto values = readProgressFile(path_, &result.error)) {
            result.status = LoadResult::Status::Ok;
            result.values = std::move(*values);
            memory_ = result.values;
        } else {
            result.status = LoadResult::Status::Unreadable;
            result.values = remembered();
        }
        return result;
    }
    result = loadProgressFile(path_);
    // The damaged file is still under its own name, so the next save would overwrite it.
    const bool damagedInPlace = result.status == LoadResult::Status::Damaged && result.movedTo.empty();
    if (result.status == LoadResult::Status::Unreadable || damagedInPlace) {
        // Nothing here clears the flag again, and newlyHeld is set just by the load that raises
        // it, so a caller can report the change once.
        held_ = true;
        result.newlyHeld = true;
        // Replaces the defaults from loadProgressFile with what this run already knows.
        result.values = remembered();
        return result;
    }
    // Also reached for a missing file and for a damaged one that was moved away; the new record's
    // values are then remembered.
    memory_ = result.values;
    return result;
}

ProgressKeeper::SaveOutcome ProgressKeeper::save(const ProgressValues& values, std::string* error) {
    // Stored first, so that progress survives in memory for load() and peek() even if the file is
    // held or the write fails.
    memory_ = values;
    if (held_) return SaveOutcome::Held;
    return saveProgressFile(path_, values, error) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

// Changes neither the remembered values nor the held state, and does not move a damaged file,
// unlike load().
ProgressValues ProgressKeeper::peek() {
    if (auto values = readProgressFile(path_)) return std::move(*values);
    return remembered();
}

}  // namespace cw::puzzle
