// base64DecodeEx: a lenient base64 decoder. Bytes outside the standard alphabet (spaces,
// line breaks, the zero byte) are skipped and "=" ends the input; a trailing partial group
// without "=" is dropped.
#pragma once

// Decodes `length` bytes of `in` into a new array stored in *out (release with delete[]);
// answers the decoded byte count. On an error *out is null and the answer 0.
int base64DecodeEx(unsigned char* in, unsigned int length, unsigned char** out);
// Decodes into `output`; *count := bytes written. Answers 0, or 1 for an error (a single
// character left before "=").
int _base64DecodeEx(const unsigned char* in, unsigned int length, unsigned char* output, unsigned int* count);
