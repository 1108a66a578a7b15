#!/bin/sh
# Writes the scorer's dictionary: "word<TAB>PHONES" lines from the given dictionaries, without comments.
# make_dictionary.sh OUTPUT DICTIONARY...
set -e
out="$1"
shift
cat "$@" | sed -e '/^#/d' -e '/^ *$/d' -e 's/ \{1,\}/\t/' > "$out.part"
mv "$out.part" "$out"
