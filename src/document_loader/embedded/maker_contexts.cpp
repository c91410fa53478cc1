// The maker's schema contexts, under the maker's schema prefix.
#include "document_loader/embedded/embedded_texts.hpp"

namespace quorv::document_loader::embedded {

// https://schema.quorv.example/identity.json
extern const char kMakerIdentity[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "name": "schema:name",
    "description": "schema:description",
    "identifier": "schema:identifier",
    "DrivingLicence": {
      "@id": "https://schema.quorv.example/identity.json#DrivingLicence",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "schema": "http://schema.org/",
        "address": {
          "@id": "schema:PostalAddress",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "schema": "http://schema.org/",
            "streetAddress": "schema:streetAddress",
            "addressLocality": "schema:addressLocality",
            "addressRegion": "schema:addressRegion",
            "postalCode": "schema:postalCode",
            "addressCountry": "schema:addressCountry"
          }
        },
        "document": {
          "@id": "schema:DigitalDocument",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "idty": "https://schema.quorv.example/identity.json#",
            "schema": "http://schema.org/",
            "identifier": "schema:identifier",
            "name": "schema:name",
            "description": "schema:description",
            "additionalType": "schema:additionalType",
            "countryOfOrigin": "schema:countryOfOrigin",
            "encodingFormat": "schema:encodingFormat",
            "expires": "schema:expires",
            "image": {
              "@id": "schema:image",
              "@type": "@id"
            },
            "hash": "idty:hash"
          }
        }
      }
    },
    "Passport": {
      "@id": "https://schema.quorv.example/identity.json#Passport",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "schema": "http://schema.org/",
        "document": {
          "@id": "schema:DigitalDocument",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "idty": "https://schema.quorv.example/identity.json#",
            "schema": "http://schema.org/",
            "identifier": "schema:identifier",
            "name": "schema:name",
            "description": "schema:description",
            "additionalType": "schema:additionalType",
            "countryOfOrigin": "schema:countryOfOrigin",
            "encodingFormat": "schema:encodingFormat",
            "expires": "schema:expires",
            "image": {
              "@id": "schema:image",
              "@type": "@id"
            },
            "hash": "idty:hash"
          }
        }
      }
    },
    "Person": {
      "@id": "https://schema.quorv.example/identity.json#Person",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "idty": "https://schema.quorv.example/identity.json#",
        "schema": "http://schema.org/",
        "xsd": "http://www.w3.org/2001/XMLSchema#",
        "birthDate": {
          "@id": "schema:birthDate",
          "@type": "xsd:dateTime"
        },
        "familyName": "schema:familyName",
        "givenName": "schema:givenName",
        "gender": "schema:gender",
        "nationality": "schema:nationality",
        "age": {
          "@id": "idty:age",
          "@type": "xsd:integer"
        },
        "over5": {
          "@id": "idty:over5",
          "@type": "xsd:boolean"
        },
        "over10": {
          "@id": "idty:over10",
          "@type": "xsd:boolean"
        },
        "over12": {
          "@id": "idty:over12",
          "@type": "xsd:boolean"
        },
        "over13": {
          "@id": "idty:over13",
          "@type": "xsd:boolean"
        },
        "over14": {
          "@id": "idty:over14",
          "@type": "xsd:boolean"
        },
        "over15": {
          "@id": "idty:over15",
          "@type": "xsd:boolean"
        },
        "over16": {
          "@id": "idty:over16",
          "@type": "xsd:boolean"
        },
        "over17": {
          "@id": "idty:over17",
          "@type": "xsd:boolean"
        },
        "over18": {
          "@id": "idty:over18",
          "@type": "xsd:boolean"
        },
        "over19": {
          "@id": "idty:over19",
          "@type": "xsd:boolean"
        },
        "over21": {
          "@id": "idty:over21",
          "@type": "xsd:boolean"
        }
      }
    },
    "DocumentVerification": {
      "@id": "https://schema.quorv.example/identity.json#DocumentVerification",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "idty": "https://schema.quorv.example/identity.json#",
        "verifier": "idty:verifier",
        "evidenceDocument": "idty:evidenceDocument",
        "subjectPresence": "idty:subjectPresence",
        "documentPresence": "idty:documentPresence"
      }
    },
    "BiometricVerification": {
      "@id": "https://schema.quorv.example/identity.json#BiometricVerification",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "idty": "https://schema.quorv.example/identity.json#",
        "xsd": "http://www.w3.org/2001/XMLSchema#",
        "verifier": "idty:verifier",
        "facialSimilarity": {
          "@id": "idty:facialSimilarity",
          "@type": "xsd:decimal"
        }
      }
    }
  }
}
)json";

// https://schema.quorv.example/identityV2.json
extern const char kMakerIdentityV2[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "name": "schema:name",
    "description": "schema:description",
    "identifier": "schema:identifier",
    "DrivingLicence": {
      "@id": "https://schema.quorv.example/identityV2.json#DrivingLicence",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "schema": "http://schema.org/",
        "address": {
          "@id": "schema:PostalAddress",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "schema": "http://schema.org/",
            "streetAddress": "schema:streetAddress",
            "addressLocality": "schema:addressLocality",
            "addressRegion": "schema:addressRegion",
            "postalCode": "schema:postalCode",
            "addressCountry": "schema:addressCountry"
          }
        },
        "document": {
          "@id": "schema:DigitalDocument",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "idty": "https://schema.quorv.example/identityV2.json#",
            "schema": "http://schema.org/",
            "identifier": "schema:identifier",
            "name": "schema:name",
            "description": "schema:description",
            "additionalType": "schema:additionalType",
            "countryOfOrigin": "schema:countryOfOrigin",
            "encodingFormat": "schema:encodingFormat",
            "expires": "schema:expires",
            "image": {
              "@id": "schema:image",
              "@type": "@id"
            },
            "hash": "idty:hash"
          }
        }
      }
    },
    "Passport": {
      "@id": "https://schema.quorv.example/identityV2.json#Passport",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "schema": "http://schema.org/",
        "document": {
          "@id": "schema:DigitalDocument",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "idty": "https://schema.quorv.example/identityV2.json#",
            "schema": "http://schema.org/",
            "identifier": "schema:identifier",
            "name": "schema:name",
            "description": "schema:description",
            "additionalType": "schema:additionalType",
            "countryOfOrigin": "schema:countryOfOrigin",
            "encodingFormat": "schema:encodingFormat",
            "expires": "schema:expires",
            "image": {
              "@id": "schema:image",
              "@type": "@id"
            },
            "hash": "idty:hash"
          }
        }
      }
    },
    "Person": {
      "@id": "https://schema.quorv.example/identityV2.json#Person",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "idty": "https://schema.quorv.example/identityV2.json#",
        "schema": "http://schema.org/",
        "xsd": "http://www.w3.org/2001/XMLSchema#",
        "birthDate": {
          "@id": "schema:birthDate",
          "@type": "xsd:dateTime"
        },
        "familyName": "schema:familyName",
        "givenName": "schema:givenName",
        "gender": "schema:gender",
        "nationality": "schema:nationality",
        "age": {
          "@id": "idty:age",
          "@type": "xsd:integer"
        },
        "over5": {
          "@id": "idty:over5",
          "@type": "xsd:boolean"
        },
        "over10": {
          "@id": "idty:over10",
          "@type": "xsd:boolean"
        },
        "over12": {
          "@id": "idty:over12",
          "@type": "xsd:boolean"
        },
        "over13": {
          "@id": "idty:over13",
          "@type": "xsd:boolean"
        },
        "over14": {
          "@id": "idty:over14",
          "@type": "xsd:boolean"
        },
        "over15": {
          "@id": "idty:over15",
          "@type": "xsd:boolean"
        },
        "over16": {
          "@id": "idty:over16",
          "@type": "xsd:boolean"
        },
        "over17": {
          "@id": "idty:over17",
          "@type": "xsd:boolean"
        },
        "over18": {
          "@id": "idty:over18",
          "@type": "xsd:boolean"
        },
        "over19": {
          "@id": "idty:over19",
          "@type": "xsd:boolean"
        },
        "over21": {
          "@id": "idty:over21",
          "@type": "xsd:boolean"
        }
      }
    },
    "DocumentVerification": {
      "@id": "https://schema.quorv.example/identityV2.json#DocumentVerification",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "idty": "https://schema.quorv.example/identityV2.json#",
        "verifier": "idty:verifier",
        "evidenceDocument": "idty:evidenceDocument",
        "subjectPresence": "idty:subjectPresence",
        "documentPresence": "idty:documentPresence"
      }
    },
    "BiometricVerification": {
      "@id": "https://schema.quorv.example/identityV2.json#BiometricVerification",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "idty": "https://schema.quorv.example/identityV2.json#",
        "xsd": "http://www.w3.org/2001/XMLSchema#",
        "schema": "http://schema.org/",
        "verifier": "idty:verifier",
        "facialSimilarity": {
          "@id": "idty:facialSimilarity",
          "@type": "xsd:decimal"
        },
        "image": {
          "@id": "idty:biometricImage",
          "@type": "schema:image"
        }
      }
    }
  }
}
)json";

// https://schema.quorv.example/bbsBoundv1.json
extern const char kMakerBbsBoundv1[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "id": "@id",
    "type": "@type",
    "BbsBlsHolderBoundSignature2022": {
      "@id": "https://w3id.org/security#BbsBlsHolderBoundSignature2022",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "challenge": "https://w3id.org/security#challenge",
        "created": {
          "@id": "http://purl.org/dc/terms/created",
          "@type": "http://www.w3.org/2001/XMLSchema#dateTime"
        },
        "domain": "https://w3id.org/security#domain",
        "proofValue": "https://w3id.org/security#proofValue",
        "nonce": "https://w3id.org/security#nonce",
        "proofPurpose": {
          "@id": "https://w3id.org/security#proofPurpose",
          "@type": "@vocab",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "assertionMethod": {
              "@id": "https://w3id.org/security#assertionMethod",
              "@type": "@id",
              "@container": "@set"
            },
            "authentication": {
              "@id": "https://w3id.org/security#authenticationMethod",
              "@type": "@id",
              "@container": "@set"
            }
          }
        },
        "verificationMethod": {
          "@id": "https://w3id.org/security#verificationMethod",
          "@type": "@id"
        }
      }
    },
    "BbsBlsHolderBoundSignatureProof2022": {
      "@id": "https://w3id.org/security#BbsBlsHolderBoundSignatureProof2022",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "challenge": "https://w3id.org/security#challenge",
        "created": {
          "@id": "http://purl.org/dc/terms/created",
          "@type": "http://www.w3.org/2001/XMLSchema#dateTime"
        },
        "domain": "https://w3id.org/security#domain",
        "nonce": "https://w3id.org/security#nonce",
        "proofPurpose": {
          "@id": "https://w3id.org/security#proofPurpose",
          "@type": "@vocab",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "sec": "https://w3id.org/security#",
            "assertionMethod": {
              "@id": "https://w3id.org/security#assertionMethod",
              "@type": "@id",
              "@container": "@set"
            },
            "authentication": {
              "@id": "https://w3id.org/security#authenticationMethod",
              "@type": "@id",
              "@container": "@set"
            }
          }
        },
        "proofValue": "https://w3id.org/security#proofValue",
        "verificationMethod": {
          "@id": "https://w3id.org/security#verificationMethod",
          "@type": "@id"
        }
      }
    },
    "Bls12381G2Key2020": "https://w3id.org/security#Bls12381G2Key2020"
  }
}
)json";

// https://schema.quorv.example/cryptoAccount.json
extern const char kMakerCryptoAccount[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "crypto": "https://schema.quorv.example/cryptoAccount.json#",
    "CryptoAccountCredential": {
      "@id": "https://schema.quorv.example/cryptoAccount.json#CryptoAccountCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "CryptoAccount": {
      "@id": "https://schema.quorv.example/cryptoAccount.json#CryptoAccount",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "label": "crypto:label",
        "index": "crypto:index",
        "coin": "crypto:coin",
        "address": "crypto:address",
        "publicKey": "crypto:publicKey"
      }
    },
    "AccountVerification": {
      "@id": "https://schema.quorv.example/cryptoAccount.json#AccountVerification",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "verifier": "idty:verifier",
        "nonce": "idty:nonce",
        "signature": "idty:signature"
      }
    }
  }
}
)json";

// https://schema.quorv.example/identityReverification.json
extern const char kMakerIdentityReverification[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "reverify": "https://schema.quorv.example/identityReverification.json#",
    "IdentityReVerificationCredential": {
      "@id": "https://schema.quorv.example/identityReverification.json#IdentityReVerificationCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "VerifiedIdentity": {
      "@id": "https://schema.quorv.example/identityReverification.json#VerifiedIdentity",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "image": "reverify:verifiedKycImage",
        "reverified": "reverify:reverified"
      }
    },
    "IdentityReVerification": {
      "@id": "https://schema.quorv.example/identityReverification.json#IdentityReVerification",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "verifier": "reverify:verifier",
        "image": "reverify:reverifiedImage",
        "assuranceType": "reverify:assuranceType",
        "riskProfile": "reverify:riskProfile"
      }
    }
  }
}
)json";

// https://schema.quorv.example/identityReverificationV2.json
extern const char kMakerIdentityReverificationV2[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "reverify": "https://schema.quorv.example/identityReverificationV2.json#",
    "IdentityReVerificationCredential": {
      "@id": "https://schema.quorv.example/identityReverificationV2.json#IdentityReVerificationCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "schema": "http://schema.org/",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "VerifiedIdentity": {
      "@id": "https://schema.quorv.example/identityReverificationV2.json#VerifiedIdentity",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "image": "reverify:verifiedKycImage",
        "reverified": "reverify:reverified"
      }
    },
    "IdentityReVerification": {
      "@id": "https://schema.quorv.example/identityReverificationV2.json#IdentityReVerification",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "verifier": "reverify:verifier",
        "image": "reverify:reverifiedImage",
        "assuranceType": "reverify:assuranceType",
        "riskProfile": "reverify:riskProfile"
      }
    },
    "IproovBiometricProfile": {
      "@id": "https://schema.quorv.example/identityReverificationV2.json#IproovBiometricProfile",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "verifier": "reverify:verifier",
        "userId": "reverify:userId",
        "biometricProfile": "reverify:biometricProfile"
      }
    }
  }
}
)json";

// https://schema.quorv.example/role.json
extern const char kMakerRole[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "role": "https://schema.quorv.example/role.json#",
    "RoleCredential": {
      "@id": "https://schema.quorv.example/role.json#RoleCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "Role": {
      "@id": "https://schema.quorv.example/role.json#Role",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "roleName": "role:roleName",
        "endDate": "role:endDate",
        "startDate": "role:startDate"
      }
    }
  }
}
)json";

// https://schema.quorv.example/veriteVerificationRequest.json
extern const char kMakerVeriteVerificationRequest[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "veriteVerificationRequest": "https://schema.quorv.example/veriteVerificationRequest.json#",
    "VeriteVerificationRequestCredential": {
      "@id": "https://schema.quorv.example/veriteVerificationRequest.json#VeriteVerificationRequestCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "schema": "http://schema.org/",
        "name": "schema:name",
        "description": "schema:description"
      }
    },
    "VeriteVerificationRequest": {
      "@id": "https://schema.quorv.example/veriteVerificationRequest.json#VeriteVerificationRequest",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "uuid": "veriteVerificationRequest:uuid",
        "verificationTypes": "veriteVerificationRequest:verificationTypes"
      }
    }
  }
}
)json";

// https://schema.quorv.example/veriteVerificationResponse.json
extern const char kMakerVeriteVerificationResponse[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "veriteVerificationResponse": "https://schema.quorv.example/veriteVerificationResponse.json#",
    "VeriteVerificationResponseCredential": {
      "@id": "https://schema.quorv.example/veriteVerificationResponse.json#VeriteVerificationResponseCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "schema": "http://schema.org/",
        "name": "schema:name",
        "description": "schema:description"
      }
    },
    "VeriteVerificationResponse": {
      "@id": "https://schema.quorv.example/veriteVerificationResponse.json#VeriteVerificationResponse",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "requestUUID": "veriteVerificationResponse:requestUUID",
        "responseUUID": "veriteVerificationResponse:responseUUID",
        "verificationTypes": "veriteVerificationResponse:verificationTypes",
        "verifier": "veriteVerificationResponse:verifier",
        "subject": "veriteVerificationResponse:subject",
        "entryTime": "veriteVerificationResponse:entryTime",
        "expirationTime": "veriteVerificationResponse:expirationTime",
        "revoked": "veriteVerificationResponse:revoked",
        "transactionHash": "veriteVerificationResponse:transactionHash"
      }
    }
  }
}
)json";

// https://schema.quorv.example/kudos.json
extern const char kMakerKudos[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "kds": "https://schema.quorv.example/kudos.json#",
    "KudosCredential": {
      "@id": "https://schema.quorv.example/kudos.json#KudosCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "Kudos": {
      "@id": "https://schema.quorv.example/kudos.json#Kudos",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "kudos": "kds:kudos",
        "userId": "kds:userId",
        "userName": "kds:userName",
        "userAvatar": "kds:userAvatar",
        "authorId": "kds:authorId",
        "authorName": "kds:authorName",
        "authorAvatar": "kds:authorAvatar",
        "channelId": "kds:channelId",
        "channelName": "kds:channelName",
        "guildId": "kds:guildId",
        "guildName": "kds:guildName",
        "guildAvatar": "kds:guildAvatar"
      }
    }
  }
}
)json";

// https://schema.quorv.example/corvennaAccount.json
extern const char kMakerCorvennaAccount[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "corvennaAccount": "https://schema.quorv.example/corvennaAccount.json#",
    "CorvennaAccountCredential": {
      "@id": "https://schema.quorv.example/corvennaAccount.json#CorvennaAccountCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "schema": "http://schema.org/",
        "name": "schema:name",
        "description": "schema:description"
      }
    },
    "CorvennaAccount": {
      "@id": "https://schema.quorv.example/corvennaAccount.json#CorvennaAccount",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "AcctId": "corvennaAccount:AcctId",
        "AcctTp": "corvennaAccount:AcctTp",
        "AcctSts": "corvennaAccount:AcctSts",
        "AcctHierarchy": "corvennaAccount:AcctHierarchy",
        "PipId": "corvennaAccount:PipId"
      }
    }
  }
}
)json";

// https://schema.quorv.example/receipt.json
extern const char kMakerReceipt[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "receipt": "https://schema.quorv.example/receipt.json",
    "ReceiptCredential": {
      "@id": "https://schema.quorv.example/receipt.json#ReceiptCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description"
      }
    },
    "Receipt": {
      "@id": "https://schema.quorv.example/receipt.json#Receipt",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "identifier": "schema:identifier",
        "accountId": "schema:accountId",
        "customer": {
          "@id": "schema:customer",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "identifier": "schema:identifier"
          }
        },
        "paymentStatus": "schema:PaymentComplete",
        "paymentMethod": {
          "@id": "schema:paymentMethod",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "accountId": "schema:accountId",
            "pipId": "receipt:pipId"
          }
        },
        "transactionId": "receipt:transactionId",
        "totalPaymentAmount": {
          "@id": "schema:totalPaymentDue",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "price": "schema:price",
            "priceCurrency": "schema:priceCurrency"
          }
        }
      }
    }
  }
}
)json";

// https://schema.quorv.example/checkOutcome.json
extern const char kMakerCheckOutcome[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "ps": "https://schema.quorv.example/checkOutcome.json#",
    "CheckOutcomeCredential": {
      "@id": "https://schema.quorv.example/checkOutcome.json#CheckOutcomeCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "CheckOutcome": {
      "@id": "https://schema.quorv.example/checkOutcome.json#CheckOutcome",
      "@context": {
        "type": "@type",
        "input": {
          "@id": "https://schema.quorv.example/checkOutcome.json#input",
          "@context": {
            "@protected": true,
            "type": "@type",
            "Name": {
              "@id": "https://schema.quorv.example/checkOutcome.json#Name",
              "@context": {
                "@protected": true,
                "type": "@type",
                "First": "ps:first",
                "Last": "ps:last"
              }
            },
            "Date": {
              "@id": "https://schema.quorv.example/checkOutcome.json#Date",
              "@context": {
                "@protected": true,
                "type": "@type",
                "Day": "schema:day",
                "Month": "schema:month",
                "Year": "schema:year"
              }
            }
          }
        },
        "result": {
          "@id": "https://schema.quorv.example/checkOutcome.json#result",
          "@context": {
            "@protected": true,
            "type": "@type",
            "Records": {
              "@id": "https://schema.quorv.example/checkOutcome.json#Records",
              "@container": "@set",
              "@type": "@json"
            }
          }
        },
        "org": {
          "@id": "https://schema.quorv.example/checkOutcome.json#org",
          "@context": {
            "@protected": true,
            "type": "@type",
            "name": "schema:name"
          }
        },
        "rejectLabels": "ps:rejectLabels",
        "reviewRejectType": "ps:reviewRejectType"
      }
    }
  }
}
)json";

// https://schema.quorv.example/checkRequest.json
extern const char kMakerCheckRequest[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "ps": "https://schema.quorv.example/checkRequest.json#",
    "CheckRequestCredential": {
      "@id": "https://schema.quorv.example/checkRequest.json#CheckRequestCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "CheckRequest": {
      "@id": "https://schema.quorv.example/checkRequest.json#CheckRequest",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "checkerDID": "ps:checkerDID",
        "requestorName": "ps:requestorName",
        "checkType": "ps:checkType"
      }
    }
  }
}
)json";

// https://schema.quorv.example/email.json
extern const char kMakerEmail[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "ea": "https://schema.quorv.example/email.json#",
    "EmailCredential": {
      "@id": "https://schema.quorv.example/email.json#EmailCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "Email": {
      "@id": "https://schema.quorv.example/email.json#Email",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "emailAddress": "ea:emailAddress"
      }
    }
  }
}
)json";

// https://schema.quorv.example/phoneNumber.json
extern const char kMakerPhoneNumber[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "pn": "https://schema.quorv.example/phoneNumber.json#",
    "PhoneNumberCredential": {
      "@id": "https://schema.quorv.example/phoneNumber.json#PhoneNumberCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "PhoneNumber": {
      "@id": "https://schema.quorv.example/phoneNumber.json#PhoneNumber",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "phoneNumber": "pn:phoneNumber"
      }
    }
  }
}
)json";

// https://schema.quorv.example/kybVerificationResponse.json
extern const char kMakerKybVerificationResponse[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "kyb": "https://schema.quorv.example/kybVerificationResponse.json#",
    "KybVerificationResponseCredential": {
      "@id": "https://schema.quorv.example/kybVerificationResponse.json#KybVerificationResponseCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "KybVerificationResponse": {
      "@id": "https://schema.quorv.example/kybVerificationResponse.json#KybVerificationResponse",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "result": {
          "@id": "https://schema.quorv.example/kybVerificationResponse.json#result",
          "@type": "@json"
        }
      }
    }
  }
}
)json";

// https://schema.quorv.example/kybV1.json
extern const char kMakerKybV1[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "schema": "http://schema.org/",
    "kyb": "https://schema.quorv.example/kybV1.json#",
    "KybCredential": {
      "@id": "https://schema.quorv.example/kybV1.json#KybCredential",
      "@context": {
        "@version": 1.1,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "Kyb": {
      "@id": "https://schema.quorv.example/kybV1.json#Kyb",
      "@context": {
        "@version": 1.1,
        "id": "@id",
        "type": "@type",
        "result": {
          "@id": "https://schema.quorv.example/kybV1.json#result",
          "@context": {
            "@version": 1.1,
            "businessAddress": {
              "@id": "https://schema.quorv.example/kybV1.json#businessAddress",
              "@context": {
                "@version": 1.1,
                "country": "schema:addressCountry",
                "address1": "schema:streetAddress",
                "address2": "schema:streetAddress",
                "city": "schema:addressLocality",
                "region": "schema:addressRegion",
                "postalCode": "schema:postalCode"
              }
            },
            "businessMailingAddress": {
              "@id": "https://schema.quorv.example/kybV1.json#businessMailingAddress",
              "@context": {
                "@version": 1.1,
                "country": "schema:addressCountry",
                "address1": "schema:streetAddress",
                "address2": "schema:streetAddress",
                "city": "schema:addressLocality",
                "region": "schema:addressRegion",
                "postalCode": "schema:postalCode"
              }
            },
            "businessInfo": {
              "@id": "https://schema.quorv.example/kybV1.json#businessInfo",
              "@context": {
                "@version": 1.1,
                "businessName": "schema:name",
                "legalStatus": "schema:legalName",
                "lastAnnualRevenue": "schema:annualRevenue",
                "employeeNumbers": "schema:numberOfEmployees",
                "ownerNumbers": "schema:numberOfOwners",
                "dunsNumber": "schema:identifier",
                "domain": "schema:url"
              }
            },
            "director": {
              "@id": "https://schema.quorv.example/kybV1.json#director",
              "@container": "@set",
              "@context": {
                "@version": 1.1,
                "id": "@id",
                "type": "@type",
                "birthDate": "schema:birthDate",
                "familyName": "schema:familyName",
                "gender": "schema:gender",
                "givenName": "schema:givenName",
                "identifier": "schema:identifier",
                "nationality": "schema:nationality",
                "emailAddress": "schema:email"
              }
            },
            "evidence": {
              "@id": "https://schema.quorv.example/kybV1.json#evidence",
              "@context": {
                "duns": "schema:Identifier",
                "registeredAddress": {
                  "@id": "https://schema.quorv.example/kybV1.json#registeredAddress",
                  "@context": {
                    "language": {
                      "@id": "https://schema.quorv.example/kybV1.json#registeredAddress/language",
                      "@context": {
                        "description": "schema:Text",
                        "dnbCode": "schema:Number"
                      }
                    },
                    "addressCountry": {
                      "@id": "https://schema.quorv.example/kybV1.json#registeredAddress/addressCountry",
                      "@context": {
                        "name": "schema:Text",
                        "isoAlpha2Code": "schema:Text"
                      }
                    },
                    "addressLocality": {
                      "@id": "https://schema.quorv.example/kybV1.json#registeredAddress/addressLocality",
                      "@context": {
                        "name": "schema:Text"
                      }
                    },
                    "minorTownName": "schema:Text",
                    "addressRegion": {
                      "@id": "https://schema.quorv.example/kybV1.json#registeredAddress/addressRegion",
                      "@context": {
                        "name": "schema:Text",
                        "abbreviatedName": "schema:Text"
                      }
                    },
                    "addressCounty": "schema:Text",
                    "postalCode": "schema:Text",
                    "postalCodePosition": "schema:Text",
                    "streetNumber": "schema:Text",
                    "streetName": "schema:Text",
                    "streetAddress": {
                      "@id": "https://schema.quorv.example/kybV1.json#registeredAddress/streetAddress",
                      "@context": {
                        "line1": "schema:Text",
                        "line2": "schema:Text"
                      }
                    },
                    "postOfficeBox": "schema:Text"
                  }
                },
                "mostSeniorPrincipal": {
                  "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal",
                  "@context": {
                    "subjectType": "schema:Text",
                    "birthDate": "schema:Date",
                    "givenName": "schema:Text",
                    "middleName": "schema:Text",
                    "familyName": "schema:Text",
                    "fullName": "schema:Text",
                    "namePrefix": "schema:Text",
                    "nameSuffix": "schema:Text",
                    "associationStartDate": "schema:Date",
                    "otherLanguageNames": "schema:Text",
                    "nationality": {
                      "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/nationality",
                      "@context": {
                        "isoAlpha2Code": "schema:Text",
                        "name": "schema:Text"
                      }
                    },
                    "gender": {
                      "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/gender",
                      "@context": {
                        "description": "schema:Text",
                        "dnbCode": "schema:Number"
                      }
                    },
                    "zodiacSign": "schema:Text",
                    "premiseLocationType": "schema:Text",
                    "telephones": "schema:Text",
                    "hobbies": "schema:Text",
                    "graduationSchoolName": "schema:Text",
                    "educationalQualifications": "schema:Text",
                    "primaryAddress": {
                      "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/primaryAddress",
                      "@context": {
                        "addressCountry": {
                          "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/primaryAddress/addressCountry",
                          "@context": {
                            "name": "schema:Text",
                            "isoAlpha2Code": "schema:Text"
                          }
                        },
                        "continentalRegion": "schema:Text",
                        "addressLocality": {
                          "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/primaryAddress/addressLocality",
                          "@context": {
                            "name": "schema:Text"
                          }
                        },
                        "minorTownName": "schema:Text",
                        "addressRegion": "schema:Text",
                        "addressCounty": "schema:Text",
                        "postalCode": "schema:Text",
                        "postalCodePosition": "schema:Text",
                        "streetNumber": "schema:Text",
                        "streetName": "schema:Text",
                        "streetAddress": {
                          "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/primaryAddress/streetAddress",
                          "@context": {
                            "line1": "schema:Text",
                            "line2": "schema:Text"
                          }
                        },
                        "postOfficeBox": "schema:Text",
                        "standardAddressCodes": "schema:Text"
                      }
                    },
                    "birthAddress": "schema:PostalAddress",
                    "responsibleAreas": "schema:Text",
                    "positions": "schema:Text",
                    "jobTitles": {
                      "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/jobTitles",
                      "@context": {
                        "title": "schema:Text"
                      }
                    },
                    "managementResponsibilities": {
                      "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/managementResponsibilities",
                      "@context": {
                        "description": "schema:Text",
                        "mrcCode": "schema:Text"
                      }
                    },
                    "idNumbers": {
                      "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/idNumbers",
                      "@context": {
                        "idNumber": "schema:Text",
                        "idType": {
                          "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/idNumbers/idType",
                          "@context": {
                            "description": "schema:Text",
                            "dnbCode": "schema:Number"
                          }
                        }
                      }
                    },
                    "isSigningAuthority": "schema:Boolean",
                    "hasBankruptcyHistory": "schema:Boolean",
                    "isDisqualifiedDirector": "schema:Boolean",
                    "disqualifications": "schema:Text",
                    "associations": "schema:Text"
                  }
                },
                "websiteAddress": {
                  "@id": "https://schema.quorv.example/kybV1.json#websiteAddress",
                  "@context": {
                    "url": "schema:URL",
                    "domainName": "schema:Text"
                  }
                },
                "mailingAddress": "https://schema.quorv.example/kybV1.json#mailingAddress",
                "currentPrincipals": {
                  "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals",
                  "@context": {
                    "subjectType": "schema:Text",
                    "birthDate": "schema:Date",
                    "givenName": "schema:Text",
                    "middleName": "schema:Text",
                    "familyName": "schema:Text",
                    "fullName": "schema:Text",
                    "namePrefix": "schema:Text",
                    "nameSuffix": "schema:Text",
                    "associationStartDate": "schema:Date",
                    "otherLanguageNames": "schema:Text",
                    "nationality": {
                      "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/nationality",
                      "@context": {
                        "isoAlpha2Code": "schema:Text",
                        "name": "schema:Text"
                      }
                    },
                    "gender": {
                      "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/gender",
                      "@context": {
                        "description": "schema:Text",
                        "dnbCode": "schema:Number"
                      }
                    },
                    "telephones": "schema:Text",
                    "hobbies": "schema:Text",
                    "graduationSchoolName": "schema:Text",
                    "primaryAddress": {
                      "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/primaryAddress",
                      "@context": {
                        "addressCountry": {
                          "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/primaryAddress/addressCountry",
                          "@context": {
                            "name": "schema:Text",
                            "isoAlpha2Code": "schema:Text"
                          }
                        },
                        "continentalRegion": "schema:Text",
                        "addressLocality": {
                          "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/primaryAddress/addressLocality",
                          "@context": {
                            "name": "schema:Text"
                          }
                        },
                        "minorTownName": "schema:Text",
                        "addressRegion": "schema:Text",
                        "addressCounty": "schema:Text",
                        "postalCode": "schema:PostalCode",
                        "postalCodePosition": "schema:Text",
                        "streetNumber": "schema:Number",
                        "streetName": "schema:Text",
                        "streetAddress": {
                          "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/primaryAddress/streetAddress",
                          "@context": {
                            "line1": "schema:Text",
                            "line2": "schema:Text"
                          }
                        },
                        "postOfficeBox": "schema:PostOfficeBox"
                      }
                    },
                    "idNumbers": {
                      "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/idNumbers",
                      "@context": {
                        "idNumber": "schema:Text",
                        "idType": {
                          "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/idNumbers/idType",
                          "@context": {
                            "description": "schema:Text",
                            "dnbCode": "schema:Number"
                          }
                        }
                      }
                    }
                  }
                }
              }
            },
            "dnbData": {
              "@id": "https://schema.quorv.example/kybV1.json#organization",
              "@type": "@json"
            }
          }
        }
      }
    }
  }
}
)json";

// https://schema.quorv.example/kybV2.json
extern const char kMakerKybV2[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "kyb": "https://schema.quorv.example/kybV1.json#",
    "KybCredential": {
      "@id": "https://schema.quorv.example/kybV1.json#KybCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "kyb:credentialName",
        "description": "kyb:credentialDescription",
        "identifier": "kyb:credentialIdentifier"
      }
    },
    "Kyb": {
      "@id": "https://schema.quorv.example/kybV1.json#Kyb",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "result": {
          "@id": "https://schema.quorv.example/kybV1.json#result",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "businessAddress": {
              "@id": "https://schema.quorv.example/kybV1.json#businessAddress",
              "@context": {
                "@version": 1.1,
                "@protected": true,
                "country": "kyb:businessAddressCountry",
                "address1": "kyb:businessAddressLine1",
                "address2": "kyb:businessAddressLine2",
                "city": "kyb:businessAddressCity",
                "region": "kyb:businessAddressRegion",
                "postalCode": "kyb:businessAddressPostalCode"
              }
            },
            "businessMailingAddress": {
              "@id": "https://schema.quorv.example/kybV1.json#businessMailingAddress",
              "@context": {
                "@version": 1.1,
                "@protected": true,
                "country": "kyb:mailingAddressCountry",
                "address1": "kyb:mailingAddressLine1",
                "address2": "kyb:mailingAddressLine2",
                "city": "kyb:mailingAddressCity",
                "region": "kyb:mailingAddressRegion",
                "postalCode": "kyb:mailingAddressPostalCode"
              }
            },
            "businessInfo": {
              "@id": "https://schema.quorv.example/kybV1.json#businessInfo",
              "@context": {
                "@version": 1.1,
                "@protected": true,
                "businessName": "kyb:businessName",
                "legalStatus": "kyb:legalStatus",
                "lastAnnualRevenue": "kyb:lastAnnualRevenue",
                "employeeNumbers": "kyb:employeeNumbers",
                "ownerNumbers": "kyb:ownerNumbers",
                "dunsNumber": "kyb:dunsNumber",
                "domain": "kyb:businessDomain"
              }
            },
            "director": {
              "@id": "https://schema.quorv.example/kybV1.json#director",
              "@container": "@set",
              "@context": {
                "@version": 1.1,
                "@protected": true,
                "id": "@id",
                "type": "@type",
                "birthDate": "kyb:directorBirthDate",
                "familyName": "kyb:directorFamilyName",
                "gender": "kyb:directorGender",
                "givenName": "kyb:directorGivenName",
                "identifier": "kyb:directorIdentifier",
                "nationality": "kyb:directorNationality",
                "emailAddress": "kyb:directorEmail"
              }
            },
            "evidence": {
              "@id": "https://schema.quorv.example/kybV1.json#evidence",
              "@context": {
                "@version": 1.1,
                "@protected": true,
                "duns": "kyb:evidenceDuns",
                "registeredAddress": {
                  "@id": "https://schema.quorv.example/kybV1.json#registeredAddress",
                  "@context": {
                    "@version": 1.1,
                    "@protected": true,
                    "language": {
                      "@id": "https://schema.quorv.example/kybV1.json#registeredAddress/language",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "description": "kyb:regAddrLangDescription",
                        "dnbCode": "kyb:regAddrLangDnbCode"
                      }
                    },
                    "addressCountry": {
                      "@id": "https://schema.quorv.example/kybV1.json#registeredAddress/addressCountry",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "name": "kyb:regAddrCountryName",
                        "isoAlpha2Code": "kyb:regAddrCountryIso"
                      }
                    },
                    "addressLocality": {
                      "@id": "https://schema.quorv.example/kybV1.json#registeredAddress/addressLocality",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "name": "kyb:regAddrLocalityName"
                      }
                    },
                    "minorTownName": "kyb:regAddrMinorTownName",
                    "addressRegion": {
                      "@id": "https://schema.quorv.example/kybV1.json#registeredAddress/addressRegion",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "name": "kyb:regAddrRegionName",
                        "abbreviatedName": "kyb:regAddrRegionAbbrev"
                      }
                    },
                    "addressCounty": "kyb:regAddrCounty",
                    "postalCode": "kyb:regAddrPostalCode",
                    "postalCodePosition": "kyb:regAddrPostalCodePosition",
                    "streetNumber": "kyb:regAddrStreetNumber",
                    "streetName": "kyb:regAddrStreetName",
                    "streetAddress": {
                      "@id": "https://schema.quorv.example/kybV1.json#registeredAddress/streetAddress",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "line1": "kyb:regAddrStreetLine1",
                        "line2": "kyb:regAddrStreetLine2"
                      }
                    },
                    "postOfficeBox": "kyb:regAddrPostOfficeBox"
                  }
                },
                "mostSeniorPrincipal": {
                  "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal",
                  "@context": {
                    "@version": 1.1,
                    "@protected": true,
                    "subjectType": "kyb:mspSubjectType",
                    "birthDate": "kyb:mspBirthDate",
                    "givenName": "kyb:mspGivenName",
                    "middleName": "kyb:mspMiddleName",
                    "familyName": "kyb:mspFamilyName",
                    "fullName": "kyb:mspFullName",
                    "namePrefix": "kyb:mspNamePrefix",
                    "nameSuffix": "kyb:mspNameSuffix",
                    "associationStartDate": "kyb:mspAssociationStartDate",
                    "otherLanguageNames": "kyb:mspOtherLanguageNames",
                    "nationality": {
                      "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/nationality",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "isoAlpha2Code": "kyb:mspNationalityIso",
                        "name": "kyb:mspNationalityName"
                      }
                    },
                    "gender": {
                      "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/gender",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "description": "kyb:mspGenderDescription",
                        "dnbCode": "kyb:mspGenderDnbCode"
                      }
                    },
                    "zodiacSign": "kyb:mspZodiacSign",
                    "premiseLocationType": "kyb:mspPremiseLocationType",
                    "telephones": "kyb:mspTelephones",
                    "hobbies": "kyb:mspHobbies",
                    "graduationSchoolName": "kyb:mspGraduationSchoolName",
                    "educationalQualifications": "kyb:mspEducationalQualifications",
                    "primaryAddress": {
                      "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/primaryAddress",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "addressCountry": {
                          "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/primaryAddress/addressCountry",
                          "@context": {
                            "@version": 1.1,
                            "@protected": true,
                            "name": "kyb:mspAddrCountryName",
                            "isoAlpha2Code": "kyb:mspAddrCountryIso"
                          }
                        },
                        "continentalRegion": "kyb:mspAddrContinentalRegion",
                        "addressLocality": {
                          "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/primaryAddress/addressLocality",
                          "@context": {
                            "@version": 1.1,
                            "@protected": true,
                            "name": "kyb:mspAddrLocalityName"
                          }
                        },
                        "minorTownName": "kyb:mspAddrMinorTownName",
                        "addressRegion": "kyb:mspAddrRegion",
                        "addressCounty": "kyb:mspAddrCounty",
                        "postalCode": "kyb:mspAddrPostalCode",
                        "postalCodePosition": "kyb:mspAddrPostalCodePosition",
                        "streetNumber": "kyb:mspAddrStreetNumber",
                        "streetName": "kyb:mspAddrStreetName",
                        "streetAddress": {
                          "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/primaryAddress/streetAddress",
                          "@context": {
                            "@version": 1.1,
                            "@protected": true,
                            "line1": "kyb:mspAddrStreetLine1",
                            "line2": "kyb:mspAddrStreetLine2"
                          }
                        },
                        "postOfficeBox": "kyb:mspAddrPostOfficeBox",
                        "standardAddressCodes": "kyb:mspAddrStandardCodes"
                      }
                    },
                    "birthAddress": "kyb:mspBirthAddress",
                    "responsibleAreas": "kyb:mspResponsibleAreas",
                    "positions": "kyb:mspPositions",
                    "jobTitles": {
                      "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/jobTitles",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "title": "kyb:mspJobTitle"
                      }
                    },
                    "managementResponsibilities": {
                      "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/managementResponsibilities",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "description": "kyb:mspMgmtDescription",
                        "mrcCode": "kyb:mspMgmtMrcCode"
                      }
                    },
                    "idNumbers": {
                      "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/idNumbers",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "idNumber": "kyb:mspIdNumber",
                        "idType": {
                          "@id": "https://schema.quorv.example/kybV1.json#mostSeniorPrincipal/idNumbers/idType",
                          "@context": {
                            "@version": 1.1,
                            "@protected": true,
                            "description": "kyb:mspIdTypeDescription",
                            "dnbCode": "kyb:mspIdTypeDnbCode"
                          }
                        }
                      }
                    },
                    "isSigningAuthority": "kyb:mspIsSigningAuthority",
                    "hasBankruptcyHistory": "kyb:mspHasBankruptcyHistory",
                    "isDisqualifiedDirector": "kyb:mspIsDisqualifiedDirector",
                    "disqualifications": "kyb:mspDisqualifications",
                    "associations": "kyb:mspAssociations"
                  }
                },
                "websiteAddress": {
                  "@id": "https://schema.quorv.example/kybV1.json#websiteAddress",
                  "@context": {
                    "@version": 1.1,
                    "@protected": true,
                    "url": "kyb:websiteUrl",
                    "domainName": "kyb:websiteDomainName"
                  }
                },
                "mailingAddress": "https://schema.quorv.example/kybV1.json#mailingAddress",
                "currentPrincipals": {
                  "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals",
                  "@context": {
                    "@version": 1.1,
                    "@protected": true,
                    "subjectType": "kyb:cpSubjectType",
                    "birthDate": "kyb:cpBirthDate",
                    "givenName": "kyb:cpGivenName",
                    "middleName": "kyb:cpMiddleName",
                    "familyName": "kyb:cpFamilyName",
                    "fullName": "kyb:cpFullName",
                    "namePrefix": "kyb:cpNamePrefix",
                    "nameSuffix": "kyb:cpNameSuffix",
                    "associationStartDate": "kyb:cpAssociationStartDate",
                    "otherLanguageNames": "kyb:cpOtherLanguageNames",
                    "nationality": {
                      "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/nationality",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "isoAlpha2Code": "kyb:cpNationalityIso",
                        "name": "kyb:cpNationalityName"
                      }
                    },
                    "gender": {
                      "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/gender",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "description": "kyb:cpGenderDescription",
                        "dnbCode": "kyb:cpGenderDnbCode"
                      }
                    },
                    "telephones": "kyb:cpTelephones",
                    "hobbies": "kyb:cpHobbies",
                    "graduationSchoolName": "kyb:cpGraduationSchoolName",
                    "primaryAddress": {
                      "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/primaryAddress",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "addressCountry": {
                          "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/primaryAddress/addressCountry",
                          "@context": {
                            "@version": 1.1,
                            "@protected": true,
                            "name": "kyb:cpAddrCountryName",
                            "isoAlpha2Code": "kyb:cpAddrCountryIso"
                          }
                        },
                        "continentalRegion": "kyb:cpAddrContinentalRegion",
                        "addressLocality": {
                          "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/primaryAddress/addressLocality",
                          "@context": {
                            "@version": 1.1,
                            "@protected": true,
                            "name": "kyb:cpAddrLocalityName"
                          }
                        },
                        "minorTownName": "kyb:cpAddrMinorTownName",
                        "addressRegion": "kyb:cpAddrRegion",
                        "addressCounty": "kyb:cpAddrCounty",
                        "postalCode": "kyb:cpAddrPostalCode",
                        "postalCodePosition": "kyb:cpAddrPostalCodePosition",
                        "streetNumber": "kyb:cpAddrStreetNumber",
                        "streetName": "kyb:cpAddrStreetName",
                        "streetAddress": {
                          "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/primaryAddress/streetAddress",
                          "@context": {
                            "@version": 1.1,
                            "@protected": true,
                            "line1": "kyb:cpAddrStreetLine1",
                            "line2": "kyb:cpAddrStreetLine2"
                          }
                        },
                        "postOfficeBox": "kyb:cpAddrPostOfficeBox"
                      }
                    },
                    "idNumbers": {
                      "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/idNumbers",
                      "@context": {
                        "@version": 1.1,
                        "@protected": true,
                        "idNumber": "kyb:cpIdNumber",
                        "idType": {
                          "@id": "https://schema.quorv.example/kybV1.json#currentPrincipals/idNumbers/idType",
                          "@context": {
                            "@version": 1.1,
                            "@protected": true,
                            "description": "kyb:cpIdTypeDescription",
                            "dnbCode": "kyb:cpIdTypeDnbCode"
                          }
                        }
                      }
                    }
                  }
                }
              }
            }
          }
        }
      }
    }
  }
}
)json";

// https://schema.quorv.example/rightToWork.json
extern const char kMakerRightToWork[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "rightToWork": "https://schema.quorv.example/rightToWork.json#",
    "RightToWorkCredential": {
      "@id": "https://schema.quorv.example/rightToWork.json#RightToWorkCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "RightToWork": {
      "@id": "https://schema.quorv.example/rightToWork.json#RightToWork",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "birthDate": "schema:birthDate",
        "familyName": "schema:familyName",
        "givenName": "schema:givenName",
        "document": {
          "@id": "https://schema.quorv.example/rightToWork.json#document",
          "@context": {
            "countryOfOrigin": "schema:countryOfOrigin",
            "encodingFormat": "schema:encodingFormat",
            "expires": "schema:expires",
            "identifier": "schema:identifier",
            "image": "schema:image",
            "name": "schema:name"
          }
        },
        "selfie": "rightToWork:selfie",
        "shareCode": "rightToWork:shareCode"
      }
    }
  }
}
)json";

// https://schema.quorv.example/address.json
extern const char kMakerAddress[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "pa": "https://schema.quorv.example/address.json#",
    "AddressCredential": {
      "@id": "https://schema.quorv.example/address.json#AddressCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "Address": {
      "@id": "https://schema.quorv.example/address.json#Address",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "label": "pa:label",
        "streetAddress": "pa:streetAddress",
        "addressLocality": "pa:addressLocality",
        "addressRegion": "pa:addressRegion",
        "postalCode": "pa:postalCode",
        "addressCountry": "pa:addressCountry",
        "addressType": "pa:addressType"
      }
    },
    "AddressVerification": {
      "@id": "https://schema.quorv.example/address.json#AddressVerification",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "recency": {
          "@id": "pa:recency",
          "@type": "http://www.w3.org/2001/XMLSchema#date"
        },
        "matchtype": "pa:matchtype",
        "source": {
          "@id": "pa:source",
          "@container": "@set"
        },
        "uklexid": "pa:uklexid",
        "goneaway": "pa:goneaway",
        "verifier": "idty:verifier",
        "nonce": "idty:nonce",
        "signature": "idty:signature"
      }
    }
  }
}
)json";

// https://schema.quorv.example/socialAccount.json
extern const char kMakerSocialAccount[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "socialAccount": "https://schema.quorv.example/socialAccount.json#",
    "xsd": "http://www.w3.org/2001/XMLSchema#",
    "name": "schema:name",
    "description": "schema:description",
    "identifier": "schema:identifier",
    "SocialAccountCredential": {
      "@id": "https://schema.quorv.example/socialAccount.json#SocialAccountCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description",
        "identifier": "schema:identifier"
      }
    },
    "Twitter": {
      "@id": "https://schema.quorv.example/socialAccount.json#Twitter",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "username": "socialAccount:username",
        "verified": {
          "@id": "socialAccount:verified",
          "@type": "xsd:boolean"
        },
        "verifiedType": "socialAccount:verifiedType",
        "protected": {
          "@id": "socialAccount:protected",
          "@type": "xsd:boolean"
        },
        "profileImage": "socialAccount:profileImage",
        "createdAt": {
          "@id": "socialAccount:createdAt",
          "@type": "xsd:dateTime"
        },
        "url": "socialAccount:url",
        "location": "socialAccount:location",
        "metrics": "socialAccount:metrics"
      }
    },
    "Github": {
      "@id": "https://schema.quorv.example/socialAccount.json#Github",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "username": "socialAccount:username",
        "profileImage": "socialAccount:profileImage",
        "url": "socialAccount:url",
        "location": "socialAccount:location",
        "company": "socialAccount:company",
        "createdAt": {
          "@id": "socialAccount:createdAt",
          "@type": "xsd:dateTime"
        },
        "updatedAt": {
          "@id": "socialAccount:updatedAt",
          "@type": "xsd:dateTime"
        },
        "metrics": "socialAccount:metrics"
      }
    },
    "TwitterMetrics": {
      "@id": "https://schema.quorv.example/socialAccount.json#TwitterMetrics",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "followersCount": {
          "@id": "socialAccount:followersCount",
          "@type": "xsd:integer"
        },
        "followingCount": {
          "@id": "socialAccount:followingCount",
          "@type": "xsd:integer"
        },
        "tweetCount": {
          "@id": "socialAccount:tweetCount",
          "@type": "xsd:integer"
        },
        "listedCount": {
          "@id": "socialAccount:listedCount",
          "@type": "xsd:integer"
        },
        "likeCount": {
          "@id": "socialAccount:likeCount",
          "@type": "xsd:integer"
        },
        "mediaCount": {
          "@id": "socialAccount:mediaCount",
          "@type": "xsd:integer"
        }
      }
    },
    "GithubMetrics": {
      "@id": "https://schema.quorv.example/socialAccount.json#GithubMetrics",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "publicRepos": {
          "@id": "socialAccount:publicRepos",
          "@type": "xsd:integer"
        },
        "publicGists": {
          "@id": "socialAccount:publicGists",
          "@type": "xsd:integer"
        },
        "followers": {
          "@id": "socialAccount:followers",
          "@type": "xsd:integer"
        },
        "following": {
          "@id": "socialAccount:following",
          "@type": "xsd:integer"
        },
        "privateGists": {
          "@id": "socialAccount:privateGists",
          "@type": "xsd:integer"
        },
        "totalPrivateRepos": {
          "@id": "socialAccount:totalPrivateRepos",
          "@type": "xsd:integer"
        },
        "ownedPrivateRepos": {
          "@id": "socialAccount:ownedPrivateRepos",
          "@type": "xsd:integer"
        },
        "collaborators": {
          "@id": "socialAccount:collaborators",
          "@type": "xsd:integer"
        }
      }
    }
  }
}
)json";

// https://schema.quorv.example/receiptV2.json
extern const char kMakerReceiptV2[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "receipt": "https://schema.quorv.example/receipt.json",
    "ReceiptCredential": {
      "@id": "https://schema.quorv.example/receipt.json#ReceiptCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description"
      }
    },
    "Receipt": {
      "@id": "https://schema.quorv.example/receipt.json#Receipt",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "identifier": "schema:identifier",
        "accountId": "schema:accountId",
        "customerId": "schema:customerId",
        "paymentStatus": "schema:PaymentComplete",
        "transactionId": "receipt:transactionId",
        "transactionDate": "receipt:transactionDate",
        "totalPaymentAmount": {
          "@id": "schema:totalPaymentDue",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "price": "schema:price",
            "priceCurrency": "schema:priceCurrency"
          }
        }
      }
    }
  }
}
)json";

// https://schema.quorv.example/invoiceV2.json
extern const char kMakerInvoiceV2[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "InvoiceCredential": {
      "@id": "https://schema.quorv.example/invoiceV2.json#InvoiceCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "name": "schema:name",
        "description": "schema:description"
      }
    },
    "Invoice": {
      "@id": "https://schema.quorv.example/invoice.json#Invoice",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "identifier": "schema:identifier",
        "accountId": "schema:accountId",
        "reference": "schema:reference",
        "customer": {
          "@id": "schema:customer",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "identifier": "schema:identifier"
          }
        },
        "totalPaymentDue": {
          "@id": "schema:totalPaymentDue",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "price": "schema:price",
            "priceCurrency": "schema:priceCurrency"
          }
        },
        "paymentMethod": {
          "@id": "schema:paymentMethod",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "name": "schema:name",
            "accountId": "schema:accountId"
          }
        },
        "referencesOrder": {
          "@id": "schema:referencesOrder",
          "@context": {
            "@version": 1.1,
            "@protected": true,
            "id": "@id",
            "type": "@type",
            "orderItems": {
              "@id": "schema:orderItems",
              "@container": "@set",
              "@context": {
                "@version": 1.1,
                "@protected": true,
                "id": "@id",
                "type": "@type",
                "name": "schema:name",
                "orderQuantity": "schema:orderQuantity",
                "price": "invoice:price"
              }
            },
            "discount": "schema:discount",
            "shippingRate": "schema:price",
            "tax": "invoice:tax"
          }
        }
      }
    }
  }
}
)json";

// https://schema.quorv.example/checkRequestV2.json
extern const char kMakerCheckRequestV2[] = R"json(
{
  "@context": {
    "@version": 1.1,
    "@protected": true,
    "schema": "http://schema.org/",
    "ps": "https://schema.quorv.example/checkRequest.json#",
    "CheckRequestCredential": {
      "@id": "https://schema.quorv.example/checkRequest.json#CheckRequestCredential",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "purpose": "ps:purpose",
        "requestId": "ps:requestId"
      }
    },
    "CheckRequest": {
      "@id": "https://schema.quorv.example/checkRequest.json#CheckRequest",
      "@context": {
        "@version": 1.1,
        "@protected": true,
        "id": "@id",
        "type": "@type",
        "purpose": "ps:purpose",
        "requestId": "ps:requestId"
      }
    }
  }
}
)json";

}  // namespace quorv::document_loader::embedded
