/*
 * Turns a root object into a stream of records and walks such a stream back into its root object.
 * Reading goes from Run through TopRecord to ObjectRecord, which hands classes to Values and
 * arrays to Elements; both meet further objects through ValueRecord, so nesting becomes recursion.
 * All of it shares one cursor and one error that keeps the first failure, and callers just pass a
 * false return up. Ids, libraries, class layouts and links between objects are kept along the way,
 * because later records lean on earlier ones, and references are judged only after the end record.
 * Writing is a fixed sequence of Put calls whose order mirrors what the reader expects.
 */
#include "core/Nrbf.h"

#include <cassert>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace sq {

namespace {

using Primitive = Nrbf::Primitive;

// The byte that opens a record. The order matters: IsObject tests 1 to 5 and 15 to 17 as ranges,
// and ObjectRecord takes 15 and above for arrays.
enum Record : uint8_t {
    kHeader = 0,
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

// How a member's or an array's values are laid out.
enum BinaryType : uint8_t {
    // The one layout whose values stand bare in the stream. A value of any other type opens with a
    // record byte and goes through ValueRecord.
    kPrimitiveType = 0,
    kStringType = 1,
    kObjectType = 2,
    kSystemClassType = 3,
    kClassType = 4,
    kObjectArrayType = 5,
    kStringArrayType = 6,
    // The highest code, which MemberTypes uses as its upper bound.
    kPrimitiveArrayType = 7,
};

// Write puts this id both in the header and in the class record; the reader finds the root by that
// match.
constexpr int32_t kRootObjectId = 1;
constexpr int32_t kHeaderId = -1;
// Ties the class record to the library record written before it.
constexpr int32_t kLibraryId = 2;
// Objects inside objects inside objects: real data stays far below this, and the walk recurses.
constexpr size_t kMaxDepth = 64;

// Bytes a value of the type takes in the stream. Zero tells PrimitiveValue and Elements that each
// value has to be read to learn its length.
size_t FixedSize(Primitive p) {
    switch (p) {
        case Primitive::Boolean:
        case Primitive::Byte:
        case Primitive::SByte:
            return 1;
        case Primitive::Int16:
        case Primitive::UInt16:
            return 2;
        case Primitive::Int32:
        case Primitive::UInt32:
        case Primitive::Single:
            return 4;
        case Primitive::Int64:
        case Primitive::UInt64:
        case Primitive::Double:
        case Primitive::TimeSpan:
        case Primitive::DateTime:
            return 8;
        default:
            return 0;  // Char and Decimal vary in length
    }
}

// The layout of a class, kept so that a later object can name it by id instead of repeating it.
// The three vectors run in parallel, one entry per member, except that the types stay empty when
// the record brought none.
struct ClassMeta {
    std::string name;
    std::string library;
    std::vector<std::string> memberNames;
    std::vector<uint8_t> binaryTypes;   // empty for a class without member types
    std::vector<Primitive> primitives;  // per member: the type of a primitive member
};

// Walks one stream once. It holds a view, so the bytes must outlive it, and Run moves the root
// out, so a second run would have nothing sensible to return.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    // The loop stops at the end record or at the first failure. A failed read returns an empty
    // root, even if the root's members had already been read.
    Nrbf::ReadResult Run() {
        Nrbf::ReadResult r;
        bool end = false;
        if (Header())
            while (!end && TopRecord(end)) {
            }
        // Strings and arrays define ids too but never set rootFound_, which is how the two
        // messages are told apart.
        if (end && !rootFound_)
            Fail(objects_.contains(rootId_)
                     ? "the root object is a string or an array, not a class"
                     : "no object has the root id " + std::to_string(rootId_));
        // A reference may name an object that comes later in the stream, so the check has to wait
        // until every id is known.
        if (end && rootFound_) {
            for (int32_t id : references_)
                if (!objects_.contains(id)) {
                    Fail("a reference names object " + std::to_string(id) +
                         ", which the stream never defines");
                    break;
                }
            if (error_.empty()) NoLoops();
        }
        r.ok = error_.empty();
        if (r.ok)
            r.root = std::move(root_);
        else
            r.error = error_;
        return r;
    }

private:
    // Cannot wrap: the cursor moves forward only after a check against this value, and back only
    // over a byte just read.
    size_t Left() const { return in_.size() - pos_; }

    // Keeps the first reason only, so a failure reported on the way up cannot hide its cause. It
    // returns false so that callers can return it directly.
    bool Fail(const std::string& why) {
        if (error_.empty()) error_ = why + " (at byte " + std::to_string(pos_) + ")";
        return false;
    }

    // Steps over n bytes and, if asked, joins them with the lowest byte first: 2C 01 gives 0x2C +
    // 0x01 * 256 = 300. Without a place for the bits, n may be any length up to what is left.
    bool Bytes(size_t n, uint64_t* bits) {
        if (n > Left()) return Fail("the stream ends inside a value");
        if (bits) {
            assert(n <= 8);
            *bits = 0;
            for (size_t i = 0; i < n; ++i) *bits |= uint64_t(uint8_t(in_[pos_ + i])) << (8 * i);
        }
        pos_ += n;
        return true;
    }

    bool Byte(uint8_t& out) {
        uint64_t v = 0;
        if (!Bytes(1, &v)) return false;
        out = uint8_t(v);
        return true;
    }

    // Goes through the unsigned type so that the bit pattern is kept: FF FF FF FF becomes -1.
    bool I32(int32_t& out) {
        uint64_t v = 0;
        if (!Bytes(4, &v)) return false;
        out = static_cast<int32_t>(static_cast<uint32_t>(v));
        return true;
    }

    // A count of things that take at least `each` bytes apiece: never more than the bytes left.
    bool Count(int32_t& n, size_t each, const char* what) {
        if (!I32(n)) return false;
        // Divides instead of multiplying, so a huge count cannot overflow: with 10 bytes left and
        // 4 apiece, 2 pass and 3 fail. An `each` of 0 leaves only the test for negatives, for
        // arrays whose elements may be covered by a short run of nulls.
        if (n < 0 || (each > 0 && size_t(n) > Left() / each))
            return Fail(std::string("absurd ") + what + " " + std::to_string(n));
        return true;
    }

    // A length-prefixed string: its length in 7-bit groups, at most five of them.
    bool String(std::string* out) {
        // Groups come lowest first, and the high bit says that another follows: AC 02 is 0x2C + (2
        // << 7) = 300.
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b;
            if (!Byte(b)) return false;
            // The fifth group lands at bit 28, so just its low three bits fit. The mask also
            // covers the high bit, which ends the loop here at the latest.
            if (i == 4 && (b & 0xF8)) return Fail("a string length runs past 31 bits");
            length |= uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (length > Left()) return Fail("a string runs past the end of the stream");
        // Callers that need no text pass null, and the string is stepped over without a copy.
        if (out) out->assign(in_.substr(pos_, length));
        pos_ += length;
        return true;
    }

    // Refuses 0, so a stream can never name None, which Elements takes to mean that the elements
    // are records.
    bool PrimitiveType(Primitive& p) {
        uint8_t code;
        if (!Byte(code)) return false;
        p = Primitive(code);
        bool known = (code >= 1 && code <= 3) || (code >= 5 && code <= 16);
        return known || Fail("unknown primitive type " + std::to_string(code));
    }

    // Reads one bare value. Only fixed-size types give bits; a Decimal is a length-prefixed string
    // and is skipped, as are the bytes of a Char.
    bool PrimitiveValue(Primitive p, uint64_t& bits) {
        bits = 0;
        if (size_t size = FixedSize(p)) return Bytes(size, &bits);
        if (p == Primitive::Decimal) return String(nullptr);
        // Char: one UTF-8 character.
        uint8_t lead;
        if (!Byte(lead)) return false;
        // The lead byte tells how many bytes follow: 0x41 stands alone, 0xC3 has one more, 0xE2
        // two and 0xF0 three.
        size_t more = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
        if (lead >= 0x80 && (lead & 0xF8) > 0xF0) return Fail("a character that is not UTF-8");
        return Bytes(more, nullptr);
    }

    // A new object, inside the one whose values are being read, if any.
    bool Define(int32_t id) {
        if (!owners_.empty()) edges_.emplace_back(owners_.back(), id);
        // Called before the object's values are read, so an object nested in another of the same
        // id is refused at once.
        return objects_.insert(id).second || Fail("object id " + std::to_string(id) + " twice");
    }

    // Objects that hold or refer to themselves, directly or through others: a reader that
    // builds the objects would never finish them.
    bool NoLoops() {
        // A depth-first walk with its own stack, since a chain of references can be as long as the
        // stream allows and is not bound by the nesting cap. With 1 holding 2 and 2 referring to
        // 1, the path is 1, 2 when the link back to 1 finds it marked 1, and the read fails. An
        // object shared by two others is marked 2 by the second visit and passes.
        std::unordered_map<int32_t, std::vector<int32_t>> next;
        for (auto [from, to] : edges_) next[from].push_back(to);
        std::unordered_map<int32_t, uint8_t> state;  // 1 on the path being walked, 2 done
        std::vector<std::pair<int32_t, size_t>> path;
        for (const auto& [start, unused] : next) {
            if (state[start]) continue;
            state[start] = 1;
            path.emplace_back(start, 0);
            while (!path.empty()) {
                auto& [id, i] = path.back();
                auto out = next.find(id);  // no insertion: the outer loop walks `next`
                if (out == next.end() || i == out->second.size()) {
                    // `id` refers into the last entry of the path, so it is used before the pop.
                    state[id] = 2;
                    path.pop_back();
                    continue;
                }
                // The index moves on before the path grows, because growing may relocate the entry
                // that `i` refers to.
                int32_t to = out->second[i++];
                uint8_t& seen = state[to];
                if (seen == 1)
                    return Fail("object " + std::to_string(to) + " refers back to itself");
                if (seen == 0) {
                    seen = 1;
                    path.emplace_back(to, 0);
                }
            }
        }
        return true;
    }

    // Keeps the root id for ClassRecord and Run. The header id is read to move the cursor but not
    // checked.
    bool Header() {
        uint8_t type;
        int32_t headerId, major, minor;
        if (!Byte(type)) return false;
        if (type != kHeader) return Fail("not a serialisation stream: no header record");
        if (!I32(rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0)
            return Fail("format version " + std::to_string(major) + "." + std::to_string(minor));
        return true;
    }

    // Library ids are kept apart from object ids, so a library and an object may share a number.
    bool Library() {
        int32_t id;
        std::string name;
        if (!I32(id) || !String(&name)) return false;
        if (!libraries_.emplace(id, std::move(name)).second)
            return Fail("library id " + std::to_string(id) + " twice");
        return true;
    }

    // Takes one record outside any object. Nulls, references and typed primitives are values and
    // have no place here.
    bool TopRecord(bool& end) {
        uint8_t type;
        if (Left() == 0) return Fail("the stream ends before its end record");
        // Cannot fail, since a byte is known to be left.
        Byte(type);
        if (type == kMessageEnd) {
            end = true;
            return true;
        }
        if (type == kBinaryLibrary) return Library();
        if (IsObject(type)) return ObjectRecord(type);
        // Steps back so that the reported position is that of the record byte.
        pos_--;
        return Fail("record type " + std::to_string(type) + " out of place");
    }

    // A string, class or array: what the top level and a member's value may both hold.
    static bool IsObject(uint8_t type) {
        return type == kBinaryObjectString || type == kBinaryArray ||
               (type >= kClassWithId && type <= kClassWithMembersAndTypes) ||
               (type >= kArraySinglePrimitive && type <= kArraySingleString);
    }

    // Expects a type that IsObject accepted; whatever is neither a string nor an array is then a
    // class.
    bool ObjectRecord(uint8_t type) {
        if (type == kBinaryObjectString) {
            int32_t id;
            // The text is dropped, but the id is defined so that references to the string hold.
            return I32(id) && Define(id) && String(nullptr);
        }
        return type == kBinaryArray || type >= kArraySinglePrimitive ? ArrayRecord(type)
                                                                     : ClassRecord(type);
    }

    // One value of a member or an array element that is not laid out as a plain primitive. A
    // run of nulls fills this slot and leaves the rest of its count in `nulls`.
    bool ValueRecord(int64_t& nulls, Nrbf::Member* into) {
        // Only a library record goes round again. Every pass uses up at least one byte, so the
        // loop ends with the stream at the latest.
        for (;;) {
            uint8_t type;
            if (Left() == 0) return Fail("the stream ends inside an object");
            Byte(type);
            switch (type) {
                case kBinaryLibrary:  // a library may come just before the object that uses it
                    if (!Library()) return false;
                    continue;
                case kObjectNull:
                    // `into` is untouched, so the member keeps its type None.
                    return true;
                case kObjectNullMultiple256:
                case kObjectNullMultiple: {
                    int32_t n;
                    if (type == kObjectNullMultiple256) {
                        uint8_t small;
                        if (!Byte(small)) return false;
                        n = small;
                    } else if (!I32(n)) {
                        return false;
                    }
                    if (n < 1) return Fail("a run of " + std::to_string(n) + " nulls");
                    // A run of 3 fills this slot and leaves 2 for the caller to spend on the next
                    // ones.
                    nulls = n - 1;
                    return true;
                }
                case kMemberReference: {
                    int32_t id;
                    if (!I32(id)) return false;
                    references_.push_back(id);
                    // There is always an owner here: ClassRecord and Elements push theirs before
                    // any value is read.
                    edges_.emplace_back(owners_.back(), id);
                    return true;
                }
                case kMemberPrimitiveTyped: {
                    Primitive p;
                    uint64_t bits;
                    if (!PrimitiveType(p) || !PrimitiveValue(p, bits)) return false;
                    // A slot declared as an object may still hold a primitive, which then names
                    // its own type. Array elements pass null and are dropped.
                    if (into) {
                        into->type = p;
                        into->bits = bits;
                    }
                    return true;
                }
                default:
                    // The recursion happens here; ClassRecord and ArrayRecord cap its depth.
                    if (IsObject(type)) return ObjectRecord(type);
                    pos_--;
                    return Fail("record type " + std::to_string(type) + " where a value belongs");
            }
        }
    }

    bool ClassInfo(ClassMeta& m, int32_t& id) {
        int32_t count;
        // A name takes at least its length byte, so the count is bounded by the bytes left before
        // the vector is sized by it.
        if (!I32(id) || !String(&m.name) || !Count(count, 1, "member count")) return false;
        m.memberNames.resize(size_t(count));
        for (std::string& name : m.memberNames)
            if (!String(&name)) return false;
        return true;
    }

    // The member types and, after all of them, each one's extra information.
    bool MemberTypes(ClassMeta& m) {
        // ArrayRecord also comes here, with a single nameless member, to read its element type.
        size_t n = m.memberNames.size();
        m.binaryTypes.resize(n);
        m.primitives.assign(n, Primitive::None);
        for (uint8_t& t : m.binaryTypes) {
            if (!Byte(t)) return false;
            if (t > kPrimitiveArrayType) return Fail("unknown member type " + std::to_string(t));
        }
        for (size_t i = 0; i < n; ++i) {
            switch (m.binaryTypes[i]) {
                // An array of primitives names its element type here too, though its value comes
                // as a record. Whoever uses `primitives` must therefore look at the binary type
                // first.
                case kPrimitiveType:
                case kPrimitiveArrayType:
                    if (!PrimitiveType(m.primitives[i])) return false;
                    break;
                // Class names, and the library id below, are read just to reach the next member's
                // information.
                case kSystemClassType:
                    if (!String(nullptr)) return false;
                    break;
                case kClassType: {
                    int32_t library;
                    if (!String(nullptr) || !I32(library)) return false;
                    break;
                }
                default:
                    break;
            }
        }
        return true;
    }

    // Copies the library's name into the layout, so objects that reuse the class need no second
    // lookup.
    bool ClassLibrary(ClassMeta& m) {
        int32_t id;
        if (!I32(id)) return false;
        auto it = libraries_.find(id);
        if (it == libraries_.end())
            return Fail("a class names library " + std::to_string(id) + ", not defined before");
        m.library = it->second;
        return true;
    }

    // Finds or reads the class layout, then reads the values by it. Only the root's members are
    // stored; other objects are walked to check them and move the cursor.
    bool ClassRecord(uint8_t type) {
        // Arrays count as owners too. An object with 64 others around it still passes, one with 65
        // does not.
        if (owners_.size() > kMaxDepth) return Fail("objects nested too deep");
        int32_t id;
        const ClassMeta* meta = nullptr;
        if (type == kClassWithId) {
            int32_t metadataId;
            if (!I32(id) || !I32(metadataId)) return false;
            // Layouts are filed under the object that brought them, so the id looked up is an
            // object's, not one of a separate set for classes.
            auto it = classes_.find(metadataId);
            if (it == classes_.end())
                return Fail("object " + std::to_string(id) + " takes its class from object " +
                            std::to_string(metadataId) + ", which has none before it");
            meta = &it->second;
        } else {
            ClassMeta m;
            if (!ClassInfo(m, id)) return false;
            bool typed =
                type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes;
            bool system =
                type == kSystemClassWithMembers || type == kSystemClassWithMembersAndTypes;
            // The stream has the member types before the library id, so these two lines cannot
            // change places.
            if (typed && !MemberTypes(m)) return false;
            if (!system && !ClassLibrary(m)) return false;
            // Element references stay valid as the map grows.
            meta = &classes_.emplace(id, std::move(m)).first->second;
        }
        if (!Define(id)) return false;
        Nrbf::Object* out = nullptr;
        // Ids are unique, so this happens at most once in a good stream.
        if (id == rootId_) {
            rootFound_ = true;
            root_.className = meta->name;
            root_.libraryName = meta->library;
            root_.members.clear();
            out = &root_;
        }
        owners_.push_back(id);
        // A false return ends the whole read, so the owner is not popped on that path.
        if (!Values(*meta, out)) return false;
        owners_.pop_back();
        return true;
    }

    // Fills each member in order from a bare value, from what is left of a run of nulls, or from a
    // record. With two object members and then an Int32, a run of 2 nulls is followed by the four
    // bytes of the number, while a run of 3 fails at the third member.
    bool Values(const ClassMeta& m, Nrbf::Object* out) {
        int64_t nulls = 0;
        for (size_t i = 0; i < m.memberNames.size(); ++i) {
            Nrbf::Member member;
            // A class without member types has a record for every value.
            bool primitive = !m.binaryTypes.empty() && m.binaryTypes[i] == kPrimitiveType;
            if (primitive) {
                if (nulls > 0) return Fail("a run of nulls covers a primitive member");
                member.type = m.primitives[i];
                if (!PrimitiveValue(member.type, member.bits)) return false;
                if (FixedSize(member.type) == 0) member.bits = 0;
            } else if (nulls > 0) {
                --nulls;
            } else if (!ValueRecord(nulls, &member)) {
                return false;
            }
            if (out) {
                member.name = m.memberNames[i];
                out->members.push_back(std::move(member));
            }
        }
        return nulls == 0 || Fail("a run of nulls goes past the last member");
    }

    bool Elements(int32_t id, int64_t count, Primitive primitive) {
        if (primitive != Primitive::None) {
            size_t size = FixedSize(primitive);
            // Ten Int32 values need 40 bytes, so with 39 left the count is refused before the
            // cursor moves. Types of varying length need at least one byte each.
            if (uint64_t(count) > Left() / (size ? size : 1))
                return Fail("an array runs past the end of the stream");
            if (size) return Bytes(size_t(count) * size, nullptr);
            uint64_t bits;
            for (int64_t i = 0; i < count; ++i)
                if (!PrimitiveValue(primitive, bits)) return false;
            return true;
        }
        // Each element is a record of at least one byte, or one of a run of nulls.
        owners_.push_back(id);
        // With 5 elements left, a run of 5 nulls leaves `nulls` at 4 and just fits; a run of 6
        // gives 5 and is refused.
        for (int64_t left = count; left > 0;) {
            int64_t nulls = 0;
            if (!ValueRecord(nulls, nullptr)) return false;
            if (nulls > left - 1) return Fail("a run of nulls goes past the end of an array");
            left -= 1 + nulls;
        }
        owners_.pop_back();
        return true;
    }

    // Checks an array's shape and walks its elements without keeping them.
    bool ArrayRecord(uint8_t type) {
        if (owners_.size() > kMaxDepth) return Fail("objects nested too deep");
        int32_t id, length;
        if (type != kBinaryArray) {
            // The length is not held against the bytes left, as a few bytes of null runs can stand
            // for many elements. Elements does that check for primitives.
            if (!I32(id) || !Count(length, 0, "array length")) return false;
            Primitive p = Primitive::None;
            if (type == kArraySinglePrimitive && !PrimitiveType(p)) return false;
            return Define(id) && Elements(id, length, p);
        }
        uint8_t shape;
        int32_t rank;
        if (!I32(id) || !Byte(shape)) return false;
        if (shape > 5) return Fail("unknown array shape " + std::to_string(shape));
        // Each dimension brings a four-byte length, hence the 4.
        if (!Count(rank, 4, "array rank")) return false;
        if (rank < 1) return Fail("an array of rank 0");
        int64_t total = 1;
        for (int32_t i = 0; i < rank; ++i) {
            if (!Count(length, 0, "array length")) return false;
            // The total is below 2^31 before each product and so is the length, so 64 bits hold
            // the result. A dimension of 0 makes the array empty.
            total *= length;
            if (total > std::numeric_limits<int32_t>::max())
                return Fail("an array of more than 2^31 elements");
        }
        bool offsets = shape >= 3;  // the single, jagged and rectangular shapes with lower bounds
        for (int32_t i = 0; offsets && i < rank; ++i) {
            int32_t lower;
            // Lower bounds change the indices but not the number of elements, so they are only
            // stepped over.
            if (!I32(lower)) return false;
        }
        ClassMeta element;
        element.memberNames.resize(1);
        if (!MemberTypes(element)) return false;
        // None sends Elements down the path where each element is a record.
        Primitive p =
            element.binaryTypes[0] == kPrimitiveType ? element.primitives[0] : Primitive::None;
        return Define(id) && Elements(id, total, p);
    }

    std::string_view in_;
    size_t pos_ = 0;
    // Empty as long as nothing has failed; Run takes that as success.
    std::string error_;
    int32_t rootId_ = 0;
    std::unordered_map<int32_t, std::string> libraries_;
    std::unordered_map<int32_t, ClassMeta> classes_;  // by the id of the object that brought it
    // Ids of all strings, classes and arrays defined so far.
    std::unordered_set<int32_t> objects_;
    std::vector<int32_t> references_;
    std::vector<int32_t> owners_;  // the objects whose values are being read, outermost first
    std::vector<std::pair<int32_t, int32_t>> edges_;  // an object holds or refers to another
    bool rootFound_ = false;
    Nrbf::Object root_;
};

void PutByte(std::string& out, uint8_t b) {
    out.push_back(static_cast<char>(b));
}

// The reverse of Reader::Bytes, lowest byte first: 300 in four bytes is 2C 01 00 00.
void PutBits(std::string& out, uint64_t bits, size_t size) {
    for (size_t i = 0; i < size; ++i) PutByte(out, uint8_t(bits >> (8 * i)));
}

void PutI32(std::string& out, int32_t v) {
    PutBits(out, static_cast<uint32_t>(v), 4);
}

// The length goes out in 7-bit groups as Reader::String reads them: 127 is 7F and 300 is AC 02.
// The loop tests at its end so that an empty string still writes its 0 length.
void PutString(std::string& out, const std::string& s) {
    size_t n = s.size();
    do {
        PutByte(out, uint8_t((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
        n >>= 7;
    } while (n);
    out += s;
}

}  // namespace

// The first of several members with the same name wins. The pointer holds only until `members`
// changes.
const Nrbf::Member* Nrbf::Object::Find(std::string_view name) const {
    for (const Member& m : members)
        if (m.name == name) return &m;
    return nullptr;
}

Nrbf::Member Nrbf::Bool(std::string name, bool value) {
    return {std::move(name), Primitive::Boolean, value ? 1u : 0u};
}

// Converted to unsigned first, so that a negative value leaves the upper 32 bits clear, as they
// are after reading.
Nrbf::Member Nrbf::Int32(std::string name, int32_t value) {
    return {std::move(name), Primitive::Int32, static_cast<uint32_t>(value)};
}

std::string Nrbf::Write(const std::string& libraryName, const Object& root) {
    std::string out;
    PutByte(out, kHeader);
    PutI32(out, kRootObjectId);
    PutI32(out, kHeaderId);
    // Major and minor version, the 1.0 that Header insists on.
    PutI32(out, 1);
    PutI32(out, 0);

    // The library has to come before the class, since ClassLibrary looks it up when it reads the
    // class record.
    PutByte(out, kBinaryLibrary);
    PutI32(out, kLibraryId);
    PutString(out, libraryName);

    PutByte(out, kClassWithMembersAndTypes);
    PutI32(out, kRootObjectId);
    PutString(out, root.className);
    PutI32(out, static_cast<int32_t>(root.members.size()));
    for (const Member& m : root.members) PutString(out, m.name);
    // All type bytes go first and then all primitive codes, the two passes MemberTypes makes.
    for (size_t i = 0; i < root.members.size(); ++i) PutByte(out, kPrimitiveType);
    for (const Member& m : root.members) PutByte(out, static_cast<uint8_t>(m.type));
    PutI32(out, kLibraryId);
    for (const Member& m : root.members) {
        // None, Char and Decimal have no fixed size and would write no value, leaving the members
        // after them misplaced.
        assert(FixedSize(m.type) != 0);
        PutBits(out, m.bits, FixedSize(m.type));
    }

    PutByte(out, kMessageEnd);
    return out;
}

// The result holds copies, so the bytes may go once this returns.
Nrbf::ReadResult Nrbf::Read(std::string_view bytes) {
    return Reader(bytes).Run();
}

}  // namespace sq
