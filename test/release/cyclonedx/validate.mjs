// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

// Validates CycloneDX 1.6 JSON documents with the CycloneDX library's strict JSON validator, which
// checks them against CycloneDX 1.6's strict JSON schema, offline.
//
//   node validate.mjs FILE...
//
// Prints a verdict for each file: "valid", or the schema's errors with their paths. Exits 1 when any
// file is invalid, 2 when the validator itself can't run.
import { readFile } from 'node:fs/promises'
import { Validation } from '@cyclonedx/cyclonedx-library'

// The library names each CycloneDX version by its number.
const validator = new Validation.JsonStrictValidator('1.6')
let invalid = 0
for (const file of process.argv.slice(2)) {
  const text = await readFile(file, 'utf8')
  let errors
  try {
    errors = await validator.validate(text)
  } catch (error) {
    if (error instanceof Validation.MissingOptionalDependencyError) {
      console.error(`cannot validate: ${error.message}`)
      process.exit(2)
    }
    errors = error
  }
  if (errors === null) {
    console.log(`${file}: valid CycloneDX 1.6 (strict)`)
  } else {
    invalid++
    console.log(`${file}: INVALID: ${JSON.stringify(errors, null, 2)}`)
  }
}
process.exit(invalid === 0 ? 0 : 1)
